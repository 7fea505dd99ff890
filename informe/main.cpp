// informe.exe: the energy report of a whole school from an export of its PCs' events.
#include "common/system/win32/ConsoleText.h"
#include "common/system/win32/DllSearch.h"
#include "common/system/win32/ProcessEnd.h"
#include "common/system/win32/ProgramArguments.h"
#include "common/system/win32/Win32EventExport.h"
#include "common/system/win32/Win32Files.h"
#include "informe/Informe.h"

int main() {
  noctara::win32::RemoveCurrentFolderFromDllSearch();
  noctara::win32::Win32Files files;
  noctara::win32::Win32EventExport eventExport;
  const noctara::informe::Outcome outcome =
      noctara::informe::RunInforme(files, eventExport, noctara::win32::ProgramArguments());
  noctara::win32::WriteToStandardOutput(outcome.output);
  if (!outcome.error.empty()) noctara::win32::WriteToStandardError(outcome.error + "\r\n");
  if (eventExport.ReaderLeftRunning()) noctara::win32::EndProcessNow(outcome.exitCode);
  return outcome.exitCode;
}
