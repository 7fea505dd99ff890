#!/usr/bin/env python3
"""The Windows Installer package, built from a small kit folder and read back with msitools: it
carries the kit's files, its version and codes, and runs the installer with each public property
turned into its switch (the sequence is played the way Windows Installer plays it), and the
uninstaller on removal.
   msi_package_test.py SOURCE_ROOT WORK_DIR"""
import pathlib
import re
import shutil
import subprocess
import sys
import unittest

ROOT = pathlib.Path(sys.argv.pop(1))
WORK = pathlib.Path(sys.argv.pop(1))
KIT_FILES = ["Instalador.exe", "desinstalar.exe", "vatigard.exe", "perfilqlm.exe", "SetACL.exe", "noctara.dll",
             "powercfg_qlmenergy_w2k_xp.cmd", "powercfg_qlmenergy_vista_w7.cmd"]
WINDOWS = "C:\\Windows\\"
INSTALLER_LOG = f'/log="{WINDOWS}Temp\\noctara-instalador.log"'
UNINSTALLER_LOG = f'/log="{WINDOWS}Temp\\noctara-desinstalar.log"'
GUID = re.compile(r"^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$")
# Custom action type bits.
DEFERRED, NO_IMPERSONATE, IGNORE_EXIT_CODE, EXE_IN_FOLDER, SET_PROPERTY = 0x400, 0x800, 0x40, 34, 51


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"project\(Noctara VERSION (\d+\.\d+\.\d+)", text).group(1)


def build(arch):
    kit = WORK / f"kit-{arch}"
    shutil.rmtree(kit, ignore_errors=True)
    (kit / "gpo").mkdir(parents=True)
    for name in KIT_FILES:
        (kit / name).write_text(name)
    (kit / "gpo" / "noctara.admx").write_text("<policyDefinitions/>")
    msi = WORK / f"noctara-{arch}.msi"
    subprocess.run(["bash", ROOT / "deploy" / "msi" / "build-msi.sh", kit, msi, project_version(), arch], check=True)
    return msi


def table(msi, name):
    """A table's rows as dictionaries (msiinfo's export: names, types, table name, then rows)."""
    output = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True, text=True).stdout
    lines = [line for line in output.splitlines() if line]
    columns = lines[0].split("\t")
    return [dict(zip(columns, line.split("\t"))) for line in lines[3:]]


class Conditions:
    """The few forms of Windows Installer condition the package uses; any other form fails the test
    rather than being guessed."""
    TERM = re.compile(r'^(NOT\s+)?(\w+)(?:\s*(=|~=)\s*"([^"]*)")?$')

    @classmethod
    def holds(cls, condition, properties):
        if not condition:
            return True
        return all(cls.term(term.strip(), properties) for term in condition.split(" AND "))

    @classmethod
    def term(cls, text, properties):
        match = cls.TERM.match(text)
        assert match, f"condition form not understood: {text}"
        negate, name, operator, literal = match.groups()
        value = properties.get(name, "")
        if operator == "=":
            result = value == literal
        elif operator == "~=":
            result = value.lower() == literal.lower()
        else:
            result = value != ""
        return result != bool(negate)


class Package:
    def __init__(self, msi):
        self.properties = {row["Property"]: row["Value"] for row in table(msi, "Property")}
        self.actions = {row["Action"]: row for row in table(msi, "CustomAction")}
        self.files = {row["File"]: row["FileName"] for row in table(msi, "File")}
        directories = {row["Directory"]: row for row in table(msi, "Directory")}

        def folder(directory):  # a folder named "." is its parent
            while directories[directory]["DefaultDir"] == ".":
                directory = directories[directory]["Directory_Parent"]
            return directory

        components = {row["Component"]: folder(row["Directory_"]) for row in table(msi, "Component")}
        self.folders = {row["File"]: components[row["Component_"]] for row in table(msi, "File")}
        self.sequence = sorted(table(msi, "InstallExecuteSequence"), key=lambda row: int(row["Sequence"]))

    def position(self, action):
        return [row["Action"] for row in self.sequence].index(action)

    def play(self, given):
        """The programs the execute sequence starts, with their command lines, for the given
        properties: property-setting actions run at once, the programs' command lines are
        fixed when they are scheduled. A program must be a file of the package, run in its own
        folder, where the rest of the kit lies."""
        properties = dict(self.properties, WindowsFolder=WINDOWS, **given)
        format_text = lambda text: re.sub(r"\[(\w+)\]", lambda m: properties.get(m.group(1), ""), text)
        started = []
        for step in self.sequence:
            action = self.actions.get(step["Action"])
            if action is None or not Conditions.holds(step["Condition"], properties):
                continue
            kind = int(action["Type"])
            if kind & 0x3F == SET_PROPERTY:
                properties[action["Source"]] = format_text(action["Target"])
            elif kind & 0x3F == EXE_IN_FOLDER:
                program, arguments = re.fullmatch(r'"\[#(\w+)\]" (.*)', action["Target"]).groups()
                assert self.folders[program] == action["Source"], f"{step['Action']} runs outside the kit's folder"
                started.append((self.files[program], format_text(arguments)))
            else:
                raise AssertionError(f"{step['Action']}: custom action type {kind} not expected")
        return started


class WindowsInstallerPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        WORK.mkdir(parents=True, exist_ok=True)
        cls.msi = {arch: build(arch) for arch in ["win64", "win32"]}
        cls.package = {arch: Package(msi) for arch, msi in cls.msi.items()}

    def test_carries_the_kit_files_and_nothing_else(self):
        for arch, package in self.package.items():
            with self.subTest(arch=arch):
                self.assertEqual(sorted(package.files.values()), sorted(KIT_FILES))
                self.assertEqual(set(package.folders.values()), {"STAGINGFOLDER"})

    def test_version_and_codes(self):
        win64, win32 = self.package["win64"].properties, self.package["win32"].properties
        for properties in (win64, win32):
            self.assertEqual(properties["ProductVersion"], project_version())
            self.assertRegex(properties["ProductCode"], GUID)
            self.assertRegex(properties["UpgradeCode"], GUID)
            self.assertEqual(properties["ALLUSERS"], "1")
        self.assertEqual(win64["UpgradeCode"], win32["UpgradeCode"])
        self.assertNotEqual(win64["ProductCode"], win32["ProductCode"])
        summary = subprocess.run(["msiinfo", "suminfo", self.msi["win64"]], check=True, capture_output=True,
                                 text=True).stdout
        self.assertIn("Template: x64;", summary)

    def test_an_older_version_is_removed_before_the_new_one_installs(self):
        package = self.package["win64"]
        upgrade = table(self.msi["win64"], "Upgrade")
        removes_older = [row for row in upgrade if row["UpgradeCode"] == package.properties["UpgradeCode"]
                         and row["VersionMax"] == project_version() and not row["VersionMin"]]
        self.assertEqual(len(removes_older), 1, upgrade)
        self.assertIn(removes_older[0]["ActionProperty"], package.properties["SecureCustomProperties"].split(";"))
        self.assertLess(package.position("InstallInitialize"), package.position("RemoveExistingProducts"))
        self.assertLess(package.position("RemoveExistingProducts"), package.position("InstallFiles"))

    def test_properties_become_the_installer_switches(self):
        cases = [
            ({}, "/quiet /tipo=Aula"),
            ({"TIPO": "Despacho"}, "/quiet /tipo=Despacho"),
            ({"IDIOMA": "valenciano"}, "/quiet /tipo=Aula /idioma=valenciano"),
            ({"MINUTOS": "30"}, "/quiet /tipo=Aula /minutos=30"),
            ({"PERFIL": "10,5,15,10,20,15,30,20"}, "/quiet /tipo=Aula /perfil=10,5,15,10,20,15,30,20"),
            ({"SINPERFIL": "1"}, "/quiet /tipo=Aula /sinperfil"),
            ({"SINPERFIL": "0", "SINHIBERNAR": "0"}, "/quiet /tipo=Aula"),
            ({"SINHIBERNAR": "1"}, "/quiet /tipo=Aula /sinhibernar"),
            ({"TIPO": "despacho", "IDIOMA": "castellano", "MINUTOS": "45", "PERFIL": "6,5,15,10,20,15,30,20",
              "SINPERFIL": "1", "SINHIBERNAR": "1"},
             "/quiet /tipo=despacho /idioma=castellano /minutos=45 /perfil=6,5,15,10,20,15,30,20 /sinperfil /sinhibernar"),
        ]
        for arch, package in self.package.items():
            for given, switches in cases:
                with self.subTest(arch=arch, properties=given):
                    self.assertEqual(package.play(given), [("Instalador.exe", f"{switches} {INSTALLER_LOG}")])
            # A managed installation passes on only the secure ones.
            self.assertLessEqual({"TIPO", "IDIOMA", "MINUTOS", "PERFIL", "SINPERFIL", "SINHIBERNAR"},
                                 set(package.properties["SecureCustomProperties"].split(";")))

    def test_removal_runs_the_uninstaller_and_a_repair_runs_nothing(self):
        package = self.package["win64"]
        cases = [
            ({"Installed": "1", "REMOVE": "ALL"}, [("desinstalar.exe", f"/quiet {UNINSTALLER_LOG}")]),
            ({"Installed": "1", "UPGRADINGPRODUCTCODE": "{0}", "REMOVE": "ALL"},
             [("desinstalar.exe", f"/quiet {UNINSTALLER_LOG}")]),
            ({"Installed": "1"}, []),
        ]
        for given, started in cases:
            with self.subTest(properties=given):
                self.assertEqual(package.play(given), started)

    def test_programs_run_as_the_system_with_their_files_in_place_and_their_exit_code_checked(self):
        package = self.package["win64"]
        for name, after, before in [("RunInstaller", "InstallFiles", "InstallFinalize"),
                                    ("RunUninstaller", "InstallInitialize", "RemoveFiles")]:
            with self.subTest(action=name):
                kind = int(package.actions[name]["Type"])
                self.assertEqual(kind & (DEFERRED | NO_IMPERSONATE), DEFERRED | NO_IMPERSONATE)
                self.assertFalse(kind & IGNORE_EXIT_CODE)
                self.assertLess(package.position(after), package.position(name))
                self.assertLess(package.position(name), package.position(before))


if __name__ == "__main__":
    unittest.main(verbosity=2)
