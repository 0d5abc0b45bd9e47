// Primitives the undo engine changes the file system with: free ".undo" names,
// rebuilding a file from its saved copy, whole-file copies and the Recycle Bin.
#pragma once
#include <string>
#include <vector>

// The first of stem+suffix+ext, stem+suffix+suffix+ext, ... beside path under which
// nothing exists yet; "" when every candidate up to 259 characters exists.
std::string MakeFreeName(const std::string& path, const std::string& suffix);

// The folders CreateFolderPath creates for folder, outermost first. A drive (C:)
// or a network share (\\server\share) is where it starts; neither is created.
std::vector<std::string> FoldersToCreate(const std::string& folder);

// True when both paths start with the same byte (c: and C: count as different).
bool SameDrive(const std::string& a, const std::string& b);

// Rebuilds the file from its saved copy under MakeFreeName(filePath, ".undo"), never
// over an existing file. ok is true only when exactly the stated length was written.
// Returns the rebuilt name ("" when nothing could be created).
std::string RestoreSavedCopy(const std::string& savedCopyPath, const std::string& filePath, bool& ok);
// Copies a whole file; an empty or unreadable source gives false and writes nothing.
bool CopyFileContents(const std::string& fromPath, const std::string& toPath);
// Creates the file's folders, then the file (replacing one), and writes the bytes.
// True when every byte was written.
bool WriteWholeFile(const std::string& path, const void* bytes, size_t count);
// Creates every missing folder on the way to path (path itself when it is a folder).
void CreateFolderPath(const std::string& path);
// Sends one file to the Recycle Bin without questions; true when the shell did it.
bool DeleteToRecycleBin(const std::string& path);
