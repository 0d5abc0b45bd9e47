// Display texts of dates, times, folders, paths and names, and the list row order.
#include "ui/text_helpers.h"

#include <cctype>
#include <cstdio>

#include "journal/dos_stamp.h"
#include "journal/machine.h"

std::string FormatDosDate(uint16_t date)
{
    DosDate d = DecodeDate(date);
    char text[32];
    std::snprintf(text, sizeof text, "%02d/%02d/%02d", d.Month, d.Day, d.Year - 1900);
    return text;
}

std::string FormatDosTime(uint16_t time)
{
    DosTime t = DecodeTime(time);
    int hour = t.Hours % 12;
    if (hour == 0) hour = 12;
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d %s", hour, t.Minutes, t.Seconds,
                  t.Hours >= 12 ? "PM" : "AM");
    return text;
}

std::string FolderOfPath(const std::string& path)
{
    if (path.empty()) return std::string();
    if (TheMachine.FolderExists(path.c_str())) return path;
    size_t cut = path.rfind('\\');
    return cut == std::string::npos ? path : path.substr(0, cut);
}

std::string ShortenPath(const std::string& path, size_t limit)
{
    if (path.size() <= limit) return path;
    size_t last = path.rfind('\\');
    // Without a backslash there is no file name to keep; showing the whole text is
    // better than cutting it somewhere arbitrary.
    if (last == std::string::npos) return path;
    return path.substr(0, 3) + "..." + path.substr(last);
}

std::string CapitalizeName(const std::string& name)
{
    std::string text = name;
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = char(text[0] - 'a' + 'A');
    return text;
}

bool IsListNumber(const char* text, uint32_t* value)
{
    // The value is read as the C library's atol reads it, wrapping at 32 bits
    // rather than trusting undefined overflow.
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    uint32_t v = 0;
    for (; *p >= '0' && *p <= '9'; ++p) v = v * 10u + uint32_t(*p - '0');
    if (negative) v = 0u - v;
    char formatted[16];
    std::snprintf(formatted, sizeof formatted, "%lu", static_cast<unsigned long>(v));
    if (value) *value = v;
    // Digits have no case, so the case-insensitive comparison is a plain one.
    for (size_t i = 0;; ++i) {
        if (formatted[i] != text[i]) return false;
        if (!formatted[i]) return true;
    }
}

namespace {

// The locale's order of the ASCII characters that are not letters or digits: all of
// them before the digits, and the digits before the letters, unlike their codes.
const char PunctuationOrder[] = " !\"#$%&()*,./:;?@[\\]^_`{|}~+<=>";

// The primary weight of a character; 0 for the hyphen and the apostrophe, which the
// word order passes over at first and only counts when all else is equal.
int PrimaryWeight(unsigned char c)
{
    if (c == '-' || c == '\'') return 0;
    if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c - 'A' + 'a');
    if (c >= 'a' && c <= 'z') return 200 + (c - 'a');
    if (c >= '0' && c <= '9') return 100 + (c - '0');
    for (int i = 0; PunctuationOrder[i]; ++i)
        if (PunctuationOrder[i] == char(c)) return 1 + i;
    return 300 + c;   // control and 8-bit characters: after ASCII, by code
}

} // namespace

int CompareTextNoCase(const char* a, const char* b)
{
    const unsigned char* pa = reinterpret_cast<const unsigned char*>(a);
    const unsigned char* pb = reinterpret_cast<const unsigned char*>(b);
    // First the characters that carry weight, in order.
    for (size_t i = 0, j = 0;;) {
        while (pa[i] && !PrimaryWeight(pa[i])) ++i;
        while (pb[j] && !PrimaryWeight(pb[j])) ++j;
        if (!pa[i] || !pb[j]) {
            if (pa[i] || pb[j]) return pa[i] ? 1 : -1;
            break;
        }
        int wa = PrimaryWeight(pa[i++]), wb = PrimaryWeight(pb[j++]);
        if (wa != wb) return wa < wb ? -1 : 1;
    }
    // Then the hyphens and apostrophes: having one more sorts later; of two at
    // different places the later one sorts first.
    for (size_t i = 0, j = 0;;) {
        while (pa[i] && PrimaryWeight(pa[i])) ++i;
        while (pb[j] && PrimaryWeight(pb[j])) ++j;
        if (!pa[i] || !pb[j]) return pa[i] ? 1 : pb[j] ? -1 : 0;
        if (i != j) return i > j ? -1 : 1;
        if (pa[i] != pb[j]) return pa[i] == '\'' ? -1 : 1;
        ++i;
        ++j;
    }
}

int CompareListTexts(const char* a, const char* b, bool descending,
                     int (*compareText)(const char*, const char*))
{
    uint32_t va, vb;
    int result;
    bool na = IsListNumber(a, &va);
    bool nb = IsListNumber(b, &vb);
    if (na && nb)
        result = va < vb ? -1 : va > vb ? 1 : 0;
    else
        result = compareText(a, b);
    return descending ? -result : result;
}
