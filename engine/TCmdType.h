#pragma once

// The kind of a command, passed to OnSuccess, OnFailure and OnUnSupportedFunction.
enum TCmdType : int {
    ctChangeDirectory = 0,
    ctMakeDirectory = 1,
    ctDelete = 2,
    ctRemoveDirectory = 3,
    ctList = 4,
    ctRename = 5,
    ctUploadRestore = 6,
    ctDownloadRestore = 7,
    ctDownload = 8,
    ctUpload = 9,
    ctUploadAppend = 10,
    ctReInit = 11,
    ctAllocate = 12,
    ctNList = 13,
    ctCommand = 14,
    ctCurrentDirectory = 15,
};
