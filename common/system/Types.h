#pragma once
// Plain types shared by the system interfaces; no Windows header is needed to use them.
#include <cstdint>

namespace noctara::sys {

// An opaque handle (key, process, token, snapshot, service, environment block). 0 is "no handle".
using Handle = std::uintptr_t;
constexpr Handle kNoHandle = 0;

// A Windows error code (ERROR_SUCCESS is 0).
using ErrorCode = std::uint32_t;

namespace error {
constexpr ErrorCode kSuccess = 0;
constexpr ErrorCode kFileNotFound = 2;
constexpr ErrorCode kPathNotFound = 3;
constexpr ErrorCode kAccessDenied = 5;
constexpr ErrorCode kInvalidHandle = 6;
constexpr ErrorCode kSharingViolation = 32;
constexpr ErrorCode kNotSupported = 50;
constexpr ErrorCode kFileExists = 80;
constexpr ErrorCode kInvalidParameter = 87;
constexpr ErrorCode kInsufficientBuffer = 122;
constexpr ErrorCode kBadPathname = 161;
constexpr ErrorCode kAlreadyExists = 183;
constexpr ErrorCode kMoreData = 234;
constexpr ErrorCode kNoMoreItems = 259;
constexpr ErrorCode kNoToken = 1008;
constexpr ErrorCode kCantRead = 1012;
constexpr ErrorCode kChildMustBeVolatile = 1021;
constexpr ErrorCode kServiceAlreadyRunning = 1056;
constexpr ErrorCode kServiceDoesNotExist = 1060;
constexpr ErrorCode kServiceNotActive = 1062;
constexpr ErrorCode kFailedServiceControllerConnect = 1063;
constexpr ErrorCode kServiceExists = 1073;
constexpr ErrorCode kNotAllAssigned = 1300;
constexpr ErrorCode kInvalidOwner = 1307;
constexpr ErrorCode kNoneMapped = 1332;
}  // namespace error

}  // namespace noctara::sys
