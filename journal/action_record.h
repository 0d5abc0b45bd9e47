// One recorded change (ActionRecord), the journal of them, and the journal file's record format.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum ActionTypeCode : int32_t {
    ActionCreate = 1,
    ActionDelete = 2,
    ActionRename = 3,
    ActionModify = 4,
    ActionMoveAside = 5,   // delete by move-aside: CopyPath is where the file went
    ActionBootMark = 6,
    ActionCopy = 7,
    ActionMove = 8,
    ActionValueChange10 = 10,
    ActionValueChange11 = 11,
    ActionValueChange12 = 12,
    ActionKeyChange13 = 13,
    ActionKeyChange14 = 14,
};

enum RecordKindCode : int32_t { RecordFile = 1, RecordSetting = 2 };

// Fields 8 to 12 carry one name per record kind; the setting-side names are
// accessors over the same storage so the journal layout stays one record.
// Buffers are std::string: binary-safe, and "absent" and "empty" are both length 0.
struct ActionRecord {
    char ProgramName[9] = {};
    std::string ProgramPath;
    int32_t InstanceId = 0;
    int32_t ActionType = 0;
    uint16_t Date = 0;
    uint16_t Time = 0;
    int32_t RecordKind = 0;
    std::string Path;       // OldData for setting actions
    std::string NewPath;    // NewData
    std::string CopyPath;   // KeyPath
    int32_t FileSize = 0;   // OldLength
    int32_t Reserved = 0;   // NewLength
    int32_t ValueType = 0;
    int32_t Undone = 0;
    int32_t IsSettingChange = 0;
    int32_t IsApplet = 0;
    int32_t IsExplorer = 0;
    int32_t IsBootMark = 0;
    int32_t IsIniFile = 0;
    int32_t IsDownload = 0;

    std::string& OldData() { return Path; }
    const std::string& OldData() const { return Path; }
    std::string& NewData() { return NewPath; }
    const std::string& NewData() const { return NewPath; }
    std::string& KeyPath() { return CopyPath; }
    const std::string& KeyPath() const { return CopyPath; }
    int32_t& OldLength() { return FileSize; }
    int32_t OldLength() const { return FileSize; }
    int32_t& NewLength() { return Reserved; }
    int32_t NewLength() const { return Reserved; }

    // Sets ProgramName from text, cut to 8 characters.
    void SetProgramName(const std::string& name);
};

// The journal: oldest record first, addressed by index everywhere.
extern std::vector<ActionRecord> ActionJournal;

// Bytes of one record in the journal file: 81 + the four variable lengths.
std::string SerializeRecord(const ActionRecord& record);

// Reads one record at offset; on success sets offset past it. Fails (false) when a
// length or fixed field runs past size.
bool ParseRecord(const unsigned char* bytes, size_t size, size_t& offset, ActionRecord& record);

// The result of reading a journal file's bytes: the whole records before any damage,
// with undone records dropped, and whether a damaged tail was found.
struct JournalParseResult {
    std::vector<ActionRecord> Records;
    bool Damaged = false;
    size_t GoodBytes = 0;   // length of the prefix that parsed as whole records
};
JournalParseResult ParseJournalBytes(const unsigned char* bytes, size_t size);

// All records back to back, as the journal file holds them.
std::string SerializeJournal(const std::vector<ActionRecord>& journal);

// The two name tables, indexed by ActionType 0 to 8; anything else gives "".
const char* ActionName(int32_t code);
const char* ExplorerActionName(int32_t code);
