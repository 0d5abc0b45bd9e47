// Display texts shared by every dialog: recorded dates and times, folders, short paths,
// program names, and the order in which list rows sort.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// "MM/DD/YY" where YY is years since 1900 with at least two digits (2000 gives 100).
std::string FormatDosDate(uint16_t date);
// "hh:mm:ss AM" on a 12-hour clock.
std::string FormatDosTime(uint16_t time);
// The path itself when it names an existing folder, else the text before its last
// backslash (the path unchanged when it has none); "" for an empty path.
std::string FolderOfPath(const std::string& path);
// The path unchanged when it has at most limit characters, otherwise the first three
// characters, "..." and the path from its last backslash on.
std::string ShortenPath(const std::string& path, size_t limit);
// A–Z lowered, then the first character raised: EXPLORER gives Explorer.
std::string CapitalizeName(const std::string& name);

// True when text is the "%lu" form of its own decimal value taken as an unsigned
// 32-bit number (so "9" and "100" are numbers; "007", " 7", "+7", "-5" are not).
bool IsListNumber(const char* text, uint32_t* value);
// The case-insensitive text order of the user's locale, as lstrcmpi gives it for
// ASCII text; the native stand-in for the Windows call.
int CompareTextNoCase(const char* a, const char* b);
// The order of two cells of a sorted column: numbers by value when both are numbers,
// otherwise by compareText; negated when descending. Result -1, 0 or 1 for numbers.
int CompareListTexts(const char* a, const char* b, bool descending,
                     int (*compareText)(const char*, const char*) = CompareTextNoCase);
