// Reading the recorder stand-in's scenario lines: words, quoted texts, numbers, stamps.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Splits one line into words. Words are separated by blanks; a word in double quotes
// may hold blanks and the escapes \n \r \t \0 \\ \" and \xHH. A "#" outside quotes
// starts a comment. False, with a reason, for an unterminated quote or a bad escape.
// quoted, when given, tells for each word whether it was written in quotes.
bool SplitScenarioLine(const std::string& line, std::vector<std::string>& words, std::string& error,
                       std::vector<bool>* quoted = nullptr);

// A whole decimal or 0x-hexadecimal number that fits in 32 bits.
bool ParseNumber(const std::string& word, uint32_t& value);
// Hex digit pairs, blanks allowed between pairs ("01 00 ff" or "0100ff").
bool ParseHexBytes(const std::string& word, std::string& bytes);
// "YYYY-MM-DD" and "HH:MM:SS" within what an MS-DOS stamp can hold (1980 to 2107).
bool ParseStamp(const std::string& date, const std::string& time, int& year, int& month, int& day,
                int& hours, int& minutes, int& seconds);
