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
KIT_FILES = ["Instalador.exe", "desinstalar.exe", "vatigard.exe", "perfilqlm.exe", "SetACL.exe", "informe.exe", "noctara.dll",
             "powercfg_qlmenergy_w2k_xp.cmd", "powercfg_qlmenergy_vista_w7.cmd"]
WINDOWS = "C:\\Windows\\"
# The folder the kit is staged in lies in this one; the logs go beside it, in a folder of their own.
QLM_FOLDER = "C:\\Program Files\\QLM\\"
LOG_FOLDER = QLM_FOLDER + "Noctara-registros\\"
INSTALLER_LOG = f'/log="{LOG_FOLDER}noctara-instalador.log"'
UNINSTALLER_LOG = f'/log="{LOG_FOLDER}noctara-desinstalar.log"'
KEEPING_LOG = f'/log="{LOG_FOLDER}noctara-conservar.log"'
GUID = re.compile(r"^\{[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}\}$")
# Custom action type bits.
DEFERRED, NO_IMPERSONATE, IGNORE_EXIT_CODE, EXE_IN_FOLDER, SET_PROPERTY, ERROR_MESSAGE = 0x400, 0x800, 0x40, 34, 51, 19
EXE_IN_BINARY = 2


def project_version():
    text = (ROOT / "CMakeLists.txt").read_text()
    return re.search(r"set\(NOCTARA_VERSION (\d+\.\d+\.\d+)", text).group(1)


def build(arch, version=None):
    kit = WORK / f"kit-{arch}"
    shutil.rmtree(kit, ignore_errors=True)
    (kit / "gpo").mkdir(parents=True)
    for name in KIT_FILES:
        (kit / name).write_text(name)
    (kit / "gpo" / "noctara.admx").write_text("<policyDefinitions/>")
    msi = WORK / f"noctara-{arch}-{version or project_version()}.msi"
    subprocess.run(["bash", ROOT / "deploy" / "msi" / "build-msi.sh", kit, msi, version or project_version(), arch],
                   check=True)
    return msi


def table(msi, name):
    """A table's rows as dictionaries (msiinfo's export: names, types, table name, then rows)."""
    # Run in the work folder: exporting the Binary table writes its streams into a folder there.
    output = subprocess.run(["msiinfo", "export", msi, name], check=True, capture_output=True, text=True,
                            cwd=WORK).stdout
    lines = [line for line in output.splitlines() if line]
    columns = lines[0].split("\t")
    # The last column may hold a tab of its own (a property whose value is one).
    return [dict(zip(columns, line.split("\t", len(columns) - 1))) for line in lines[3:]]


class Conditions:
    """Windows Installer's condition language as far as the package uses it: NOT, AND, OR and
    parentheses over property names, quoted strings and integers, with =, <>, ~=, >=, <=, > , <
    and the substring operators >< and ~><. A property's value is text; compared with an integer it
    counts as one when it is one, and the comparison is false (but for <>) when it is not, as
    Windows Installer has it. Anything else fails the test."""
    TOKEN = re.compile(r'\s*(\(|\)|~?><|~?=|<>|>=|<=|<|>|"[^"]*"|-?\d+|[A-Za-z_][\w.]*)')

    @classmethod
    def holds(cls, condition, properties):
        if not condition:
            return True
        tokens, at = [], 0
        while at < len(condition.rstrip()):
            match = cls.TOKEN.match(condition, at)
            assert match, f"condition not understood at: {condition[at:]}"
            tokens.append(match.group(1))
            at = match.end()
        parser = cls._Parser(tokens, properties)
        result = parser.disjunction()
        assert parser.at == len(tokens), f"condition not understood: {condition}"
        return result

    class _Parser:
        def __init__(self, tokens, properties):
            self.tokens, self.properties, self.at = tokens, properties, 0

        def peek(self):
            return self.tokens[self.at] if self.at < len(self.tokens) else None

        def take(self):
            self.at += 1
            return self.tokens[self.at - 1]

        def disjunction(self):
            result = self.conjunction()
            while self.peek() == "OR":
                self.take()
                result = self.conjunction() or result
            return result

        def conjunction(self):
            result = self.negation()
            while self.peek() == "AND":
                self.take()
                result = self.negation() and result
            return result

        def negation(self):
            if self.peek() == "NOT":
                self.take()
                return not self.negation()
            if self.peek() == "(":
                self.take()
                result = self.disjunction()
                assert self.take() == ")"
                return result
            left = self.operand()
            if self.peek() in ("=", "<>", "~=", ">=", "<=", "<", ">", "><", "~><"):
                return self.compare(left, self.take(), self.operand())
            return left not in ("", None) and left != 0

        def operand(self):
            token = self.take()
            if token.startswith('"'):
                return token[1:-1]
            if re.fullmatch(r"-?\d+", token):
                return int(token)
            return self.properties.get(token, "")

        @staticmethod
        def compare(left, operator, right):
            if operator in ("><", "~><"):
                left, right = str(left), str(right)
                if operator == "~><":
                    left, right = left.lower(), right.lower()
                return right in left
            if isinstance(left, int) != isinstance(right, int):
                # Text meets an integer: compared as integers when the text is one.
                text = right if isinstance(left, int) else left
                if not re.fullmatch(r"-?\d+", text):
                    return operator == "<>"
                left, right = int(left), int(right)
            if operator == "~=":
                return str(left).lower() == str(right).lower()
            return {"=": left == right, "<>": left != right, ">=": left >= right, "<=": left <= right,
                    "<": left < right, ">": left > right}[operator]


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
        # The programs the package carries outside the kit's files, told by their content (each
        # file of the test kit holds its own name).
        self.binaries = {row["Name"]: subprocess.run(["msiinfo", "extract", msi, f"Binary.{row['Name']}"], check=True,
                                                     capture_output=True).stdout.decode()
                         for row in table(msi, "Binary")}

    def position(self, action):
        return [row["Action"] for row in self.sequence].index(action)

    def play(self, given):
        """The programs the execute sequence starts, with their command lines, for the given
        properties: property-setting actions run at once, the programs' command lines are
        fixed when they are scheduled. A program must be a file of the package, run in its own
        folder, where the rest of the kit lies."""
        properties = dict(self.properties, WindowsFolder=WINDOWS, QLMFOLDER=QLM_FOLDER, **given)
        format_text = lambda text: re.sub(r"\[(\w+)\]", lambda m: properties.get(m.group(1), ""), text)
        started = []
        for step in self.sequence:
            action = self.actions.get(step["Action"])
            if action is None or not Conditions.holds(step["Condition"], properties):
                continue
            kind = int(action["Type"])
            if kind & 0x3F == SET_PROPERTY:
                properties[action["Source"]] = format_text(action["Target"])
            elif kind & 0x3F == ERROR_MESSAGE:
                return [("refused", format_text(action["Target"]))]
            elif kind & 0x3F == EXE_IN_BINARY:
                started.append((self.binaries[action["Source"]], format_text(action["Target"])))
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

    def test_each_release_has_a_product_code_of_its_own(self):
        first = {arch: Package(build(arch, "2.0.1")).properties for arch in ["win64", "win32"]}
        # The codes the first release was deployed with, which its packages in the field carry.
        self.assertEqual(first["win64"]["ProductCode"], "{E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8}")
        self.assertEqual(first["win32"]["ProductCode"], "{72655BA3-D59C-453B-88F9-9D3EC1972914}")
        for version in ["2.0.2", "2.1.0"]:
            for arch in ["win64", "win32"]:
                with self.subTest(version=version, arch=arch):
                    later = Package(build(arch, version)).properties
                    self.assertNotEqual(later["ProductCode"], first[arch]["ProductCode"])
                    self.assertEqual(later["UpgradeCode"], first[arch]["UpgradeCode"])
                    self.assertEqual(later["ProductCode"], Package(build(arch, version)).properties["ProductCode"],
                                     "the same release, the same code")

    def test_the_package_of_the_next_release_finds_the_first_one(self):
        for arch in ["win64", "win32"]:
            with self.subTest(arch=arch):
                first = Package(build(arch, "2.0.1")).properties
                upgrade = table(build(arch, "2.0.2"), "Upgrade")
                removes = [row for row in upgrade if row["UpgradeCode"] == first["UpgradeCode"]
                           and not int(row["Attributes"]) & 2]  # not only detected
                self.assertEqual(len(removes), 1, upgrade)
                found = removes[0]
                # 2.0.1 lies in the range: no lower end, and an upper end of 2.0.2 itself, excluded.
                self.assertEqual(found["VersionMin"], "")
                self.assertEqual(found["VersionMax"], "2.0.2")
                self.assertFalse(int(found["Attributes"]) & 0x200, "2.0.2 would remove itself")

    def test_what_an_upgrade_keeps_is_kept_before_the_older_version_is_removed(self):
        for arch, package in self.package.items():
            with self.subTest(arch=arch):
                # Run from the package itself: the kit is not staged yet, the older one being there.
                self.assertEqual(package.binaries["KeepProgram"], "desinstalar.exe")
                started = package.play({"WIX_UPGRADE_DETECTED": "{E66EBAC2-39D3-46CF-9E34-3F9FCAD233D8}"})
                self.assertEqual(started[0], ("desinstalar.exe", f"/quiet /conservar {KEEPING_LOG}"))
                self.assertEqual(started[1][0], "Instalador.exe")
                self.assertEqual(package.play({})[0][0], "Instalador.exe", "nothing kept without an older version")
                # At once, before the removal it must come before wherever an engine runs that (at
                # once or in the script), and a failure stops the package before anything is removed.
                kind = int(package.actions["KeepForUpgrade"]["Type"])
                self.assertFalse(kind & DEFERRED)
                self.assertFalse(kind & IGNORE_EXIT_CODE)
                self.assertLess(package.position("InstallValidate"), package.position("KeepForUpgrade"))
                self.assertLess(package.position("KeepForUpgrade"), package.position("InstallInitialize"))
                self.assertLess(package.position("KeepForUpgrade"), package.position("RemoveExistingProducts"))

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
            # The installer is told the package's product code, which its uninstall entry removes.
            code = package.properties["ProductCode"]
            for given, switches in cases:
                with self.subTest(arch=arch, properties=given):
                    switches = re.sub(r"^(/quiet /tipo=\w+)", rf"\1 /paquete={code}", switches)
                    self.assertEqual(package.play(given), [("Instalador.exe", f"{switches} {INSTALLER_LOG}")])
            self.assertEqual(package.properties["ARPSYSTEMCOMPONENT"], "1", "the package's own entry hidden")
            # A managed installation passes on only the secure ones.
            self.assertLessEqual({"TIPO", "IDIOMA", "MINUTOS", "PERFIL", "SINPERFIL", "SINHIBERNAR"},
                                 set(package.properties["SecureCustomProperties"].split(";")))

    def test_a_property_value_that_is_not_one_of_its_forms_stops_the_package_before_any_program_runs(self):
        tab, quote = "\t", '"'
        cases = [
            {"TIPO": "Aula /log=C:\\Users\\Public\\x.log"},
            {"TIPO": "Aula"+tab+"/log=x"},
            {"TIPO": "laboratorio"},
            {"TIPO": ""},
            {"IDIOMA": "valenciano /log=x"},
            {"IDIOMA": "ingles"},
            {"MINUTOS": "30 /log=x"},
            {"MINUTOS": "30/log=x"},
            {"MINUTOS": "4"},
            {"MINUTOS": "61"},
            {"PERFIL": "10,5,15,10,20,15,30,20 /log=x"},
            {"PERFIL": "10,5,15,10,20,15,30,20"+tab+"-log=x"},
            {"PERFIL": "10,5,15,10,20,15,30,20"+quote+" /log=x"},
            {"PERFIL": "10,5,15,10,20,15,30,20/log=x"},
            {"PERFIL": "10,5,15,10,20,15,30,20-log=x"},
            {"SINPERFIL": "1 /log=x"},
            {"SINHIBERNAR": "si"},
        ]
        for arch, package in self.package.items():
            for given in cases:
                with self.subTest(arch=arch, properties=given):
                    started = package.play(given)
                    self.assertEqual(len(started), 1)
                    self.assertEqual(started[0][0], "refused")
                    self.assertIn(next(iter(given)), started[0][1], "the message names the property")
            # The allowed forms pass, in any case where the installer takes any case.
            for given in [{"TIPO": "AULA"}, {"TIPO": "despacho", "IDIOMA": "Valenciano", "MINUTOS": "60"},
                          {"MINUTOS": "5", "PERFIL": "5,5,5,5,6,6,60,60", "SINPERFIL": "0", "SINHIBERNAR": "1"}]:
                with self.subTest(arch=arch, properties=given):
                    self.assertEqual(package.play(given)[0][0], "Instalador.exe")
            # The helper texts the checks compare with cannot be set from outside.
            for name in package.properties:
                if name.startswith("Noctara"):
                    self.assertNotEqual(name, name.upper())

    def test_removal_runs_the_uninstaller_and_a_repair_runs_nothing(self):
        package = self.package["win64"]
        cases = [
            ({"Installed": "1", "REMOVE": "ALL"}, [("desinstalar.exe", f"/quiet {UNINSTALLER_LOG}")]),
            # Removed by a newer version's package: the uninstaller keeps what an upgrade keeps.
            ({"Installed": "1", "UPGRADINGPRODUCTCODE": "{0}", "REMOVE": "ALL"},
             [("desinstalar.exe", f"/quiet /actualizacion {UNINSTALLER_LOG}")]),
            ({"Installed": "1"}, []),
        ]
        for given, started in cases:
            with self.subTest(properties=given):
                self.assertEqual(package.play(given), started)

    def test_programs_run_as_the_system_with_their_files_in_place_and_their_exit_code_checked(self):
        package = self.package["win64"]
        for name, after, before in [("RunInstaller", "InstallFiles", "InstallFinalize"),
                                    ("RunUninstaller", "InstallInitialize", "RemoveFiles"),
                                    ("RunUninstallerForUpgrade", "InstallInitialize", "RemoveFiles")]:
            with self.subTest(action=name):
                kind = int(package.actions[name]["Type"])
                self.assertEqual(kind & (DEFERRED | NO_IMPERSONATE), DEFERRED | NO_IMPERSONATE)
                self.assertFalse(kind & IGNORE_EXIT_CODE)
                self.assertLess(package.position(after), package.position(name))
                self.assertLess(package.position(name), package.position(before))


if __name__ == "__main__":
    unittest.main(verbosity=2)
