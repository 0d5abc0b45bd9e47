// Small text helpers shared by the platform-free code: 8-bit case folding and path pieces.
#pragma once
#include <string>

// Lower/upper case of 8-bit text as the C library does it in the "C" locale.
std::string LowerCase(std::string text);
std::string UpperCase(std::string text);
void LowerCaseInPlace(char* text);

// Equality and substring search ignoring letter case.
bool EqualNoCase(const std::string& a, const std::string& b);
bool ContainsNoCase(const std::string& haystack, const std::string& needle);

// The text after the last backslash (the whole text when there is none).
std::string FileNamePart(const std::string& path);
// The text before the last backslash ("" when there is none).
std::string FolderPart(const std::string& path);
// The text after the last dot ("" when there is none).
std::string ExtensionPart(const std::string& path);
