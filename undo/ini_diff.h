// The text side of taking back an INI file change: line splitting, the section-by-
// section comparison of the file before and after, and registry key strings.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "journal/action_record.h"

enum IniOperation { IniBlankKey = 20, IniWriteValue = 22 };

struct IniChange {
    std::string Section;
    std::string Key;
    std::string Value;
    int Operation = 0;   // IniBlankKey or IniWriteValue
};

// Lines end at a carriage return (and one line feed right after it); empty lines
// in the middle are dropped, the text after the last carriage return is always the
// last line. The text ends at its first zero byte.
std::vector<std::string> SplitLines(const std::string& text);

// The keys the change from before to after touched: values to write back (22) and
// keys to blank (20), in the order found.
std::vector<IniChange> DiffIniTexts(const std::string& before, const std::string& after);

enum RegistryHive { HiveNone, HiveClassesRoot, HiveCurrentUser, HiveLocalMachine, HiveUsers, HiveCurrentConfig, HiveDynData };

struct KeyPathParts {
    RegistryHive Hive = HiveNone;
    std::string KeyPath;
    std::string ValueName;
};
// "hive\key\path\value": the hive abbreviation (any case), the key path, the value name.
KeyPathParts SplitKeyPath(const std::string& keyString);

// The first later entry of the same INI file that was not made by the shell or
// msgsrv32: its saved copy is the file just after this entry's change. -1: none.
long FindLaterIniEntry(const std::vector<ActionRecord>& journal, size_t index);
