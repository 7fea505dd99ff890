#pragma once
// Everything the report says, on the console, in the page and in the file's header, in Spanish and
// Valencian side by side.
#include "common/text/Language.h"
#include "common/text/TextTable.h"

namespace noctara::informe {

enum class InformeText {
  Title,
  PeriodLabel,
  PeriodAll,
  PeriodTo,
  TotalsHeading,
  PcsSeen,
  ShutdownOrders,
  HoursOff,
  KwhSaved,
  MoneySaved,
  PriceUsed,
  TrialOrders,
  TrialKwh,
  SkippedHeading,
  SkippedOtherSources,
  SkippedNotOurs,
  SkippedDuplicates,
  WeeklyHeading,
  RankingHeading,
  NeverOffHeading,
  NeverOffNone,
  SilentHeading,
  SilentNone,
  PcsHeading,
  ColumnPc,
  ColumnLastEvent,
  ColumnOrders,
  ColumnHoursOff,
  ColumnKwh,
  ColumnMoney,
  ColumnWatts,
  ColumnTrialOrders,
  ColumnTrialKwh,
  ColumnWarnings,
  ColumnErrors,
  ColumnImplausible,
  ImplausibleNote,
  TotalRow,
  TimesInUtc,
  TrialEstimate,
  WrittenTo,
  Usage,
  ErrorMissing,
  ErrorNotAnExport,
  ErrorCutOff,
  ErrorMalformed,
  ErrorReaderUnavailable,
  ErrorStalled,
  ErrorNotWritten,
  ErrorSameFile,
  ErrorNoInput,
  ErrorTwoInputs,
  ErrorBadDate,
  ErrorBadPeriod,
  ErrorBadPrice,
  ErrorBadLanguage,
  Count
};

const char* TextOf(InformeText id, Language language);

}  // namespace noctara::informe
