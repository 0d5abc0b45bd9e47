// 8-bit case folding and path pieces.
#include "journal/text.h"

#include <cctype>

std::string LowerCase(std::string text)
{
    // The parameter is a copy, so the caller's string stays unchanged; the cast to unsigned char
    // avoids passing a negative value to tolower.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string UpperCase(std::string text)
{
    for (char& c : text) c = char(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

void LowerCaseInPlace(char* text)
{
    // text must be non-null and NUL-terminated; it is folded in place up to the terminator.
    for (; *text; ++text) *text = char(std::tolower(static_cast<unsigned char>(*text)));
}

bool EqualNoCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool ContainsNoCase(const std::string& haystack, const std::string& needle)
{
    // An empty needle is found in any haystack, even an empty one.
    return LowerCase(haystack).find(LowerCase(needle)) != std::string::npos;
}

std::string FileNamePart(const std::string& path)
{
    // Only backslashes split, so "a/b.txt" comes back whole and "c:\bin\" gives "".
    size_t p = path.rfind('\\');
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string FolderPart(const std::string& path)
{
    size_t p = path.rfind('\\');
    return p == std::string::npos ? std::string() : path.substr(0, p);
}

std::string ExtensionPart(const std::string& path)
{
    // The last dot anywhere counts, even one in a folder: "c:\v1.2\readme" gives "2\readme".
    size_t p = path.rfind('.');
    return p == std::string::npos ? std::string() : path.substr(p + 1);
}
