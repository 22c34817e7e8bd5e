// File-system nodes: existence, deletion, atomic rename, size and codes.
#pragma once

#include <cstdint>
#include <string>

struct FMGR_NodeInfo {
    int64_t size = 0;
    bool isDirectory = false;
    std::string creator; // four-character codes of a file created by the layer, else empty
    std::string type;
};

// True when a node (file or directory) of that name exists.
bool FMGR_Exists(const std::string& name);
// Removes a file (not a directory); false when it could not be removed.
bool FMGR_DeleteFile(const std::string& name);
// Renames in one atomic step, replacing an existing file of the new name.
// Answers 0 or the FILE_ error code of the failure.
int32_t FMGR_Rename(const std::string& from, const std::string& to);
bool FMGR_QueryNodeInfo(const std::string& name, FMGR_NodeInfo* info);
