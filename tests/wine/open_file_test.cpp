// Opening a result through the real shell: the associated program, or the folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "support.h"
#include "ui/open_file.h"

namespace {

// A file type whose "program" copies the file it is given to NAME.opened, so the test
// can see that the shell ran the associated program on exactly that file.
const char* const TestType = ".rwzopen";
const char* const TestClass = "RewyndTest.Opener";

void RegisterTestType()
{
    HKEY key;
    RegCreateKeyA(HKEY_CLASSES_ROOT, TestType, &key);
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(TestClass), DWORD(strlen(TestClass) + 1));
    RegCloseKey(key);
    const char* command = "C:\\windows\\system32\\cmd.exe /c copy \"%1\" \"%1.opened\"";
    RegCreateKeyA(HKEY_CLASSES_ROOT, (std::string(TestClass) + "\\shell\\open\\command").c_str(), &key);
    RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command), DWORD(strlen(command) + 1));
    RegCloseKey(key);
}

void RemoveTestType()
{
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(TestClass) + "\\shell\\open\\command").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(TestClass) + "\\shell\\open").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, (std::string(TestClass) + "\\shell").c_str());
    RegDeleteKeyA(HKEY_CLASSES_ROOT, TestClass);
    RegDeleteKeyA(HKEY_CLASSES_ROOT, TestType);
}

bool WaitForFile(const std::string& path, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        if (GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
        Sleep(50);
    }
    return false;
}

// The shell's folder window shows the folder's name as its title. Closes the window
// when it appears, so the process that shows it ends.
bool WaitForFolderWindowAndClose(const char* title, int ms)
{
    for (int waited = 0; waited < ms; waited += 50) {
        HWND window = FindWindowA("ExplorerWClass", title);
        if (window) {
            PostMessageA(window, WM_CLOSE, 0, 0);
            for (int i = 0; i < 100 && IsWindow(window); ++i) Sleep(50);
            return true;
        }
        Sleep(50);
    }
    return false;
}

class OpenFile : public testing::Test {
protected:
    TempFolder docs{"openfile"};
    void SetUp() override { RegisterTestType(); }
    void TearDown() override { RemoveTestType(); }
};

TEST_F(OpenFile, AFileIsOpenedWithItsAssociatedProgram)
{
    std::string file = docs.File((std::string("report.undo") + TestType).c_str());
    ASSERT_TRUE(WriteFileBytes(file, "restored text"));
    EXPECT_EQ(OpenFileOrFolder(file.c_str(), true), 0);
    ASSERT_TRUE(WaitForFile(file + ".opened", 15000));
    Sleep(200);
    EXPECT_EQ(ReadFileBytes(file + ".opened"), "restored text");
    EXPECT_EQ(FindWindowA("ExplorerWClass", "rewynd-openfile"), nullptr);
}

TEST_F(OpenFile, AFileWithoutProgramAndTheFolderChoiceOpenTheFolder)
{
    std::string plain = docs.File("data.rwznoprogram");
    ASSERT_TRUE(WriteFileBytes(plain, "x"));
    OpenFileOrFolder(plain.c_str(), true);
    EXPECT_TRUE(WaitForFolderWindowAndClose("rewynd-openfile", 15000));

    std::string associated = docs.File((std::string("b") + TestType).c_str());
    ASSERT_TRUE(WriteFileBytes(associated, "y"));
    OpenFileOrFolder(associated.c_str(), false);
    EXPECT_TRUE(WaitForFolderWindowAndClose("rewynd-openfile", 15000));
    EXPECT_FALSE(WaitForFile(associated + ".opened", 500));
}

} // namespace
