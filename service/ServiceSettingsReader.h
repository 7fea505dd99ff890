#pragma once
// The service's settings as in effect (a policy's value over the service's own), each read with
// what it says of a value that is missing, of the wrong type or out of range.
#include <cstdint>
#include <string>

#include "common/system/System.h"
#include "service/ServiceEventLog.h"
#include "service/ServiceSettings.h"

namespace noctara {

class ServiceSettingsReader {
 public:
  ServiceSettingsReader(sys::System& system, ServiceEventLog& events) : system_(system), events_(events) {}

  // log_inicio alone, read first: it decides what the start says.
  bool ReadLogStart(bool whenUnreadable);
  // Everything but log_inicio. A value that cannot be read takes its value in fallback, and is
  // said; a service disabled keeps the rest at their initial values.
  void ReadRest(ServiceSettings& next, const ServiceSettings& fallback);
  // The shutdown command alone: a disabled service withdraws with it an order an earlier process gave.
  std::string ReadShutdownCommand(const std::string& whenUnreadable);

 private:
  void ReadShutdownExtras(ServiceSettings& next, const ServiceSettings& fallback);
  // The four settings of PCs left logged on.
  void ReadSessionShutdown(ServiceSettings& next, const ServiceSettings& fallback);
  // A number setting of the root key, as read, that must lie in [low, high] when present: outside
  // is said and whenWrong taken; absent gives whenAbsent without a word.
  std::int32_t InRange(const char* name, std::int32_t value, std::int32_t low, std::int32_t high,
                       std::int32_t whenAbsent, std::int32_t whenWrong);
  // The notice the order gives, with the one warning when Windows takes less than configured.
  void LimitNotice(ServiceSettings& next, const ServiceSettings& fallback);
  // Absent gives 0 or empty text as ever; a value of the wrong type is said in a warning naming it
  // and the value taken instead (a number written as text is taken, any other wrong value gives
  // whenUnreadable).
  std::int32_t IntegerSetting(const std::string& key, const char* name, std::int32_t whenUnreadable);
  bool FlagSetting(const std::string& key, const char* name, bool whenUnreadable);
  std::string TextSetting(const std::string& key, const char* name, const std::string& whenUnreadable);
  void WrongType(const char* name, const std::string& taken);
  void OutOfRange(const char* name, const std::string& stored, const std::string& taken);

  sys::System& system_;
  ServiceEventLog& events_;
};

}  // namespace noctara
