@echo off
rem Noctara: applies an energy profile's timeouts with powercfg, Windows Vista/7 syntax,
rem to the active power scheme.
rem Arguments, whole minutes, 0 = never: monitor mains, monitor battery, disk mains,
rem disk battery, stand-by mains, stand-by battery, hibernate mains, hibernate battery.
rem powercfg counts in minutes and takes 0 as never, so the values are passed on unchanged.
if "%~8"=="" exit /b 1
powercfg -change -monitor-timeout-ac %1 >nul 2>&1
powercfg -change -monitor-timeout-dc %2 >nul 2>&1
powercfg -change -disk-timeout-ac %3 >nul 2>&1
powercfg -change -disk-timeout-dc %4 >nul 2>&1
powercfg -change -standby-timeout-ac %5 >nul 2>&1
powercfg -change -standby-timeout-dc %6 >nul 2>&1
powercfg -change -hibernate-timeout-ac %7 >nul 2>&1
powercfg -change -hibernate-timeout-dc %8 >nul 2>&1
exit /b 0
