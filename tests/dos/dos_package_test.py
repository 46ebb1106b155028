"""The MS-DOS package for players, as the dos preset's build wrote it.

    dos_package_test.py ZIP PROGRAM SOURCE VERSION CMAKE ZIP_PROGRAM

Its members, each in its place; the program as built; the text files as
DOS reads them (ASCII, CR LF line ends, lines that fit an 80-column
screen); the licence as the project's; the LSM entry's fields; and the
same bytes again from a second run of the package script elsewhere, at
another time, in another time zone and under another umask.
"""
import os
import re
import subprocess
import sys
import tempfile
import unittest
import zipfile
from pathlib import Path

ZIP, PROGRAM, SOURCE, VERSION, CMAKE, ZIP_PROGRAM = sys.argv[1:7]
MEMBERS = ['QUORVAND.COM', 'README.TXT', 'LICENSE.TXT', 'QUORVAND.LSM']
TEXTS = MEMBERS[1:]
# The fields of an LSM entry, in their order; Alternate-site and
# Original-site may be left out.
LSM_FIELDS = ['Title', 'Version', 'Entered-date', 'Description', 'Keywords', 'Author',
              'Maintained-by', 'Primary-site', 'Platforms', 'Copying-policy']


def crlf(text):
    return text.replace(b'\r\n', b'\n').replace(b'\n', b'\r\n')


class DosPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.zip = zipfile.ZipFile(ZIP)
        cls.data = {info.filename: cls.zip.read(info) for info in cls.zip.infolist()}

    def test_members(self):
        self.assertEqual([info.filename for info in self.zip.infolist()], MEMBERS)
        self.assertIsNone(self.zip.testzip())

    def test_the_program_as_built(self):
        self.assertEqual(self.data['QUORVAND.COM'], Path(PROGRAM).read_bytes())

    def test_texts_as_dos_reads_them(self):
        for name in TEXTS:
            with self.subTest(name):
                text = self.data[name]
                self.assertTrue(text.endswith(b'\r\n'), 'ends with a line end')
                self.assertNotRegex(text, rb'\r(?!\n)', 'a CR without LF')
                self.assertNotRegex(text, rb'(?<!\r)\n', 'an LF without CR')
                self.assertRegex(text, rb'\A[\x20-\x7e\r\n]*\Z', 'ASCII only')
                for number, line in enumerate(text.split(b'\r\n'), 1):
                    # 80 characters would wrap and then break once more.
                    self.assertLessEqual(len(line), 79, f'line {number} fits the screen')

    def test_the_licence_is_the_projects(self):
        self.assertEqual(self.data['LICENSE.TXT'], crlf(Path(SOURCE, 'LICENSE').read_bytes()))

    def test_the_readme_names_the_version_and_the_machine(self):
        readme = self.data['README.TXT'].decode('ascii')
        self.assertEqual(readme.split('\r\n')[0], f'Quorvandelix {VERSION} for MS-DOS')
        self.assertIn('386', readme)
        self.assertIn('COPROCESSOR', readme.upper())

    def test_lsm_entry(self):
        lines = self.data['QUORVAND.LSM'].decode('ascii').split('\r\n')
        self.assertEqual(lines[0], 'Begin3')
        self.assertEqual(lines[-2:], ['End', ''])
        fields = {}
        for line in lines[1:-2]:
            if line[:1].isspace():
                self.assertTrue(fields, 'a continuation line follows a field')
                continue
            name, colon, value = line.partition(':')
            self.assertEqual(colon, ':', line)
            self.assertNotIn(name, fields, 'each field once')
            fields[name] = value.strip()
        self.assertEqual([name for name in fields if name in LSM_FIELDS], LSM_FIELDS)
        self.assertEqual(set(fields) - set(LSM_FIELDS), set(),
                         'no field but those of the format')
        self.assertEqual(fields['Version'], VERSION)
        self.assertRegex(fields['Entered-date'], r'^\d{4}-\d\d-\d\d$')
        self.assertTrue(all(fields[name] for name in LSM_FIELDS), 'no field empty')
        self.assertIn(Path(ZIP).name, fields['Primary-site'])

    def test_one_date_and_nothing_of_the_file_system(self):
        infos = self.zip.infolist()
        self.assertEqual(len({info.date_time for info in infos}), 1, 'one date for every file')
        lsm = self.data['QUORVAND.LSM'].decode('ascii')
        entered = re.search(r'Entered-date:\s*(\d+)-(\d+)-(\d+)', lsm).groups()
        self.assertEqual(infos[0].date_time[:3], tuple(int(part) for part in entered))
        for info in infos:
            with self.subTest(info.filename):
                self.assertEqual(info.extra, b'', 'no owner or access times')
                self.assertEqual(info.external_attr >> 16, 0o100644)

    def test_the_same_bytes_from_another_run(self):
        with tempfile.TemporaryDirectory() as folder:
            again = Path(folder, 'in another folder', Path(ZIP).name)
            again.parent.mkdir()
            env = dict(os.environ, TZ='Pacific/Kiritimati')
            old_umask = os.umask(0o077)
            try:
                subprocess.run([CMAKE, f'-DSOURCE={SOURCE}', f'-DPROGRAM={PROGRAM}',
                                f'-DVERSION={VERSION}', f'-DZIP={ZIP_PROGRAM}',
                                f'-DOUTPUT={again}', '-P',
                                str(Path(SOURCE, 'cmake', 'make_dos_package.cmake'))],
                               env=env, check=True, capture_output=True)
            finally:
                os.umask(old_umask)
            first, second = Path(ZIP).read_bytes(), again.read_bytes()
            where = next((i for i, (a, b) in enumerate(zip(first, second)) if a != b),
                         min(len(first), len(second)))
            self.assertTrue(first == second, f'the zips part at byte {where} '
                            f'({len(first)} and {len(second)} bytes)')


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
