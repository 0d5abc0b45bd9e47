// The installer: creates the settings key with every value, the Undo Bin, and the
// program folder with Rewynd.exe, software.txt and version.dat.
//
//   setup.exe [/program FOLDER] [/bin FOLDER] [/from FOLDER] [/keep]
//
// Defaults: program folder "C:\Program Files\Quiet Lantern\Rewynd", Undo Bin
// "C:\Rewynd Undo Bin", Rewynd.exe taken from setup.exe's own folder. /keep leaves
// an existing settings key as it is (values the user changed survive a reinstall);
// without it every value is written afresh.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "settings/settings.h"
#include "settings/settings_store.h"

namespace {

// Returns the running executable's folder without a trailing backslash, or "." when the path has
// no backslash.
std::string FolderOfModule()
{
    char path[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string s(path);
    size_t p = s.rfind('\\');
    return p == std::string::npos ? std::string(".") : s.substr(0, p);
}

// The search starts at index 3 to skip the drive root's backslash, so "C:\A\B" creates "C:\A" and
// then "C:\A\B". CreateDirectory results are ignored, because it also fails for folders that
// already exist; only the attribute check decides, returning true for an existing folder and false
// if the name is a file.
bool MakeFolders(const std::string& path)
{
    for (size_t p = path.find('\\', 3); p != std::string::npos; p = path.find('\\', p + 1))
        CreateDirectoryA(path.substr(0, p).c_str(), nullptr);
    CreateDirectoryA(path.c_str(), nullptr);
    DWORD a = GetFileAttributesA(path.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

bool WriteText(const std::string& path, const char* text)
{
    // CREATE_ALWAYS replaces any existing file's contents, and sharing is 0, so no other handle
    // can open the file while it is being written.
    HANDLE f = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (f == INVALID_HANDLE_VALUE) return false;
    DWORD n = 0;
    BOOL ok = WriteFile(f, text, DWORD(std::strlen(text)), &n, nullptr);
    CloseHandle(f);
    // Success only when every byte was written; the terminating NUL is never written.
    return ok && n == std::strlen(text);
}

// Copies at most width-1 characters and always terminates, so longer text is cut off rather than
// overflowing the field.
void Copy(char* field, size_t width, const char* text)
{
    std::strncpy(field, text, width - 1);
    field[width - 1] = 0;
}
// Works only where a local Settings named s exists and the field is a char array, since sizeof
// must give the field's width.
#define SET(field, text) Copy(s.field, sizeof s.field, text)

// The values a fresh installation starts with.
Settings DefaultSettings(const std::string& bin)
{
    Settings s;
    // Zeroing first leaves every field not set below at 0 and every text field empty.
    std::memset(&s, 0, sizeof s);
    s.LoadAtStartup = 0;
    s.UndoMenuSize = 10;
    s.UndoBinSize = 40000000;
    SET(UndoBinPath, bin.c_str());
    SET(szIgnoreGraphics, "JPG|JPEG|GIF|BMP|TIF|TIFF|MOV|MPG|MPEG|AVI");
    SET(szIgnoreArchives, "ZIP|ARJ|RAR|ARC|TAR|LZH|GZ");
    SET(szIgnoreBackups, "BAK");
    SET(szIgnoreTemp, "TMP|$$$");
    SET(szIgnoreLinks, "LNK");
    s.EnableDriver = 1;
    // Common document types, so their changes are offered even where no program has
    // registered them yet.
    SET(szFileExts, "TXT|DOC|RTF|WRI");
    SET(szEMail, "MBX|IDX|DBX|EML|MSG|SNM");
    SET(szNews, "NWS|NNTP|NEWSRC");
    SET(szPermaDelExts, "EXE|DLL|COM|SYS|VXD|DRV|OCX|CPL|SCR|386|PIF|FON|TTF|HLP|CNT|GID|SWP|PAR|DAT");
    SET(szDownloadModules, "IEXPLORE|NETSCAPE|NETSCP|MSIMN|OUTLOOK|GETRIGHT|GOZILLA|WSFTP95|WS_FTP|"
                           "CUTEFTP|FTP|MIRC|ICQ|AOL|EUDORA");
    return s;
}

bool WriteSettings(const Settings& s)
{
    HKEY key;
    // Opens the key if it exists or creates it; values not listed in the table are left as they
    // are.
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &key) != ERROR_SUCCESS) return false;
    const char* base = reinterpret_cast<const char*>(&s);
    bool ok = true;
    // Each table entry supplies the value's name, its byte offset into Settings, its width and
    // whether it is text; the struct's bytes are read directly at that offset.
    for (unsigned i = 0; i < SettingValueCount; ++i) {
        const SettingValue& v = SettingValues[i];
        const char* field = base + v.Offset;
        // Text length is capped at Width-1 plus one terminator byte, so the read stays inside the
        // field even if it is unterminated. Failures accumulate in ok, so the remaining values are
        // still written.
        if (v.IsText)
            ok &= RegSetValueExA(key, v.Name, 0, REG_SZ, reinterpret_cast<const BYTE*>(field),
                                 DWORD(strnlen(field, v.Width - 1) + 1)) == ERROR_SUCCESS;
        else
            ok &= RegSetValueExA(key, v.Name, 0, REG_DWORD, reinterpret_cast<const BYTE*>(field), 4) == ERROR_SUCCESS;
    }
    // Written as zero on every install; it is not in the table, and its result does not affect ok.
    DWORD zero = 0;
    RegSetValueExA(key, "LastVxDStartDateTime", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero), 4);
    RegCloseKey(key);
    return ok;
}

// Lines end in CR LF, and WriteText writes the text byte for byte, without the terminator.
const char SoftwareText[] =
    "Rewynd\r\n"
    "Brindle Software\r\n"
    "http://www.brindleco.example/\r\n"
    "http://www.brindleco.example/support/\r\n"
    "http://www.brindleco.example/rewynd/faq/\r\n";

const char VersionText[] =
    "[startup]\r\n"
    "Version=1.0\r\n";

} // namespace

int main(int argc, char** argv)
{
    // A later repeat of an option overrides an earlier one.
    std::string program = "C:\\Program Files\\Quiet Lantern\\Rewynd";
    std::string bin = "C:\\Rewynd Undo Bin";
    std::string from = FolderOfModule();
    bool keep = false;
    // An option that needs a folder but ends the argument list counts as unknown and prints the
    // usage text.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "/keep") {
            keep = true;
        } else if (i + 1 < argc && (a == "/program" || a == "/bin" || a == "/from")) {
            (a == "/program" ? program : a == "/bin" ? bin : from) = argv[++i];
        } else {
            std::fprintf(stderr, "usage: setup [/program FOLDER] [/bin FOLDER] [/from FOLDER] [/keep]\n");
            return 2;
        }
    }
    // Checked before any folder or key is created, so a rejected name leaves nothing behind.
    if (bin.size() >= 200 || program.size() >= 200) {
        std::fprintf(stderr, "setup: folder names must be shorter than 200 characters\n");
        return 2;
    }

    // The program folder is made first; if the Undo Bin then fails, the program folder stays.
    if (!MakeFolders(program) || !MakeFolders(bin)) {
        std::fprintf(stderr, "setup: cannot create %s or %s\n", program.c_str(), bin.c_str());
        return 1;
    }
    // The SO subfolder is created after the bin exists, and its result is ignored.
    MakeFolders(bin + "\\SO");

    HKEY existing;
    // The key is opened only to test whether it exists, and it is closed at once.
    bool haveKey = RegOpenKeyA(HKEY_LOCAL_MACHINE, SettingsKeyPath, &existing) == ERROR_SUCCESS;
    if (haveKey) RegCloseKey(existing);
    // Defaults are written when /keep is absent or the key does not exist yet, so /keep on a first
    // install still writes every value.
    if (!(keep && haveKey) && !WriteSettings(DefaultSettings(bin))) {
        std::fprintf(stderr, "setup: cannot write the settings key\n");
        return 1;
    }

    std::string source = from + "\\Rewynd.exe";
    std::string target = program + "\\Rewynd.exe";
    // FALSE lets the copy overwrite an existing target. If the copy fails, the folders and
    // settings already written stay in place.
    if (!CopyFileA(source.c_str(), target.c_str(), FALSE)) {
        std::fprintf(stderr, "setup: cannot copy %s to %s\n", source.c_str(), target.c_str());
        return 1;
    }
    // Short-circuit: when software.txt cannot be written, version.dat is not attempted.
    if (!WriteText(program + "\\software.txt", SoftwareText) || !WriteText(program + "\\version.dat", VersionText)) {
        std::fprintf(stderr, "setup: cannot write the program folder's files\n");
        return 1;
    }
    std::printf("Rewynd installed in %s, Undo Bin %s\n", program.c_str(), bin.c_str());
    return 0;
}
