// The registry recorder's report regreport.000.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct KeyReportEntry {
    char ProgramName[9];
    char ProgramPath[260];
    int32_t InstanceId;
    int32_t ActionType;
    char KeyPath[512];
    std::string OldData;   // exactly OldLength bytes, binary
    int32_t OldLength;
    std::string NewData;   // exactly NewLength bytes, binary
    int32_t NewLength;
    int32_t ValueType;
    int32_t Reserved;
    uint16_t Date;
    uint16_t Time;
};

// "<UndoBinPath>\regreport.000" (Win32 layer).
std::string KeyReportPath();
// Parses report bytes: entries up to the first damaged one; names lower-cased, data untouched.
std::vector<KeyReportEntry> ParseKeyReport(const unsigned char* bytes, size_t size);
std::string SerializeKeyReportEntry(const KeyReportEntry& entry);
// Win32 layer: ReadWholeFile of KeyReportPath, then ParseKeyReport.
std::vector<KeyReportEntry> ReadKeyReport();
