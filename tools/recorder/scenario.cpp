// Reading the recorder stand-in's scenario lines: words, quoted texts, numbers, stamps.
#include "scenario.h"

#include <cctype>
#include <cstdio>

namespace {

// Maps one hex digit of either case to 0 to 15, and anything else to -1, which every caller treats
// as a parse failure.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ParseInt(const std::string& s, int& v)
{
    // At most four digits, so v never exceeds 9999 and cannot overflow; an empty part, a sign or a
    // blank fails.
    if (s.empty() || s.size() > 4) return false;
    v = 0;
    for (char c : s) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        v = v * 10 + (c - '0');
    }
    return true;
}

}  // namespace

// Words end only at a blank, so a quote or "#" inside an unquoted word is kept as text, while a
// quoted word ends at its closing quote, so "ab"cd yields the words ab and cd.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words, std::string& error,
                       std::vector<bool>* quoted)
{
    words.clear();
    if (quoted) quoted->clear();
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') { ++i; continue; }
        // A "#" starts a comment only where a new word would begin; the rest of the line is
        // dropped.
        if (c == '#') break;
        std::string word;
        if (c != '"') {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '\n')
                word += line[i++];
            words.push_back(word);
            if (quoted) quoted->push_back(false);
            continue;
        }
        // Skips the opening quote; the closing quote is consumed by the inner loop and never
        // stored.
        ++i;
        bool closed = false;
        while (i < line.size()) {
            char d = line[i++];
            if (d == '"') { closed = true; break; }
            if (d != '\\') { word += d; continue; }
            // A backslash as the last character leaves closed false, so the line is reported as an
            // unterminated quote.
            if (i >= line.size()) break;
            char e = line[i++];
            switch (e) {
            case 'n': word += '\n'; break;
            case 'r': word += '\r'; break;
            case 't': word += '\t'; break;
            // Stores a real NUL byte; std::string keeps it, so it counts in the word's size.
            case '0': word += '\0'; break;
            case '\\': word += '\\'; break;
            case '"': word += '"'; break;
            case 'x': {
                // Bounds are checked before reading, so a line ending right after \x or \xH gets
                // the hex-digit error instead of a read past the end; \x41 gives 4*16+1 = 65.
                int hi = i < line.size() ? HexDigit(line[i]) : -1;
                int lo = i + 1 < line.size() ? HexDigit(line[i + 1]) : -1;
                if (hi < 0 || lo < 0) { error = "\\x needs two hex digits"; return false; }
                word += char(hi * 16 + lo);
                i += 2;
                break;
            }
            default: error = std::string("unknown escape \\") + e; return false;
            }
        }
        // On any failure, words may already hold the earlier words of the line, so callers should
        // act only on the false result and error.
        if (!closed) { error = "unterminated quoted text"; return false; }
        words.push_back(word);
        if (quoted) quoted->push_back(true);
    }
    return true;
}

// Hex needs "0x" plus at least one digit: "0x" alone falls back to decimal and fails on the 'x'.
// Signs, blanks and the empty word all fail.
bool ParseNumber(const std::string& word, uint32_t& value)
{
    if (word.empty()) return false;
    uint64_t v = 0;
    size_t i = 0;
    unsigned base = 10;
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) { base = 16; i = 2; }
    for (; i < word.size(); ++i) {
        int d = base == 16 ? HexDigit(word[i]) : (std::isdigit(static_cast<unsigned char>(word[i])) ? word[i] - '0' : -1);
        if (d < 0) return false;
        v = v * base + unsigned(d);
        // Checked after each digit while v still fits in 64 bits, so "4294967295" passes and
        // "4294967296" fails; leading zeros are accepted.
        if (v > 0xFFFFFFFFu) return false;
    }
    // value is left untouched whenever the function returns false.
    value = uint32_t(v);
    return true;
}

bool ParseHexBytes(const std::string& word, std::string& bytes)
{
    bytes.clear();
    size_t i = 0;
    while (i < word.size()) {
        // Blanks are skipped only between pairs, so "0 1" fails because the blank is no hex digit;
        // an empty or all-blank word gives no bytes and true.
        if (word[i] == ' ') { ++i; continue; }
        // A single digit left at the end fails.
        if (i + 1 >= word.size()) return false;
        int hi = HexDigit(word[i]), lo = HexDigit(word[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes += char(hi * 16 + lo);
        i += 2;
    }
    return true;
}

bool ParseStamp(const std::string& date, const std::string& time, int& year, int& month, int& day,
                int& hours, int& minutes, int& seconds)
{
    // Fields must have fixed widths, so a one-digit month or hour fails the size test.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return false;
    if (time.size() != 8 || time[2] != ':' || time[5] != ':') return false;
    if (!ParseInt(date.substr(0, 4), year) || !ParseInt(date.substr(5, 2), month) ||
        !ParseInt(date.substr(8, 2), day) || !ParseInt(time.substr(0, 2), hours) ||
        !ParseInt(time.substr(3, 2), minutes) || !ParseInt(time.substr(6, 2), seconds))
        return false;
    // Ranges are checked only after all six fields parse, so the outputs may already be set when
    // the result is false.
    return year >= 1980 && year <= 2107 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hours < 24 &&
           minutes < 60 && seconds < 60;
}
