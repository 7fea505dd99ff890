@echo off
rem Noctara: applies an energy profile's timeouts with powercfg, Windows 2000/XP syntax.
rem They go on our own power scheme "Noctara QLM", created if missing, which is then made active.
rem Arguments, whole minutes, 0 = never: monitor mains, monitor battery, disk mains,
rem disk battery, stand-by mains, stand-by battery, hibernate mains, hibernate battery.
rem powercfg counts in minutes and takes 0 as never, so the values are passed on unchanged.
if "%~8"=="" exit /b 1
rem Creating fails harmlessly when the scheme already exists.
powercfg /create "Noctara QLM" >nul 2>&1
powercfg /change "Noctara QLM" /monitor-timeout-ac %1 >nul 2>&1
powercfg /change "Noctara QLM" /monitor-timeout-dc %2 >nul 2>&1
powercfg /change "Noctara QLM" /disk-timeout-ac %3 >nul 2>&1
powercfg /change "Noctara QLM" /disk-timeout-dc %4 >nul 2>&1
powercfg /change "Noctara QLM" /standby-timeout-ac %5 >nul 2>&1
powercfg /change "Noctara QLM" /standby-timeout-dc %6 >nul 2>&1
powercfg /change "Noctara QLM" /hibernate-timeout-ac %7 >nul 2>&1
powercfg /change "Noctara QLM" /hibernate-timeout-dc %8 >nul 2>&1
powercfg /setactive "Noctara QLM" >nul 2>&1
exit /b 0
