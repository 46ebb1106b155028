"""The web page's download of the MS-DOS program.

    web_download_test.py SITE PROGRAM

On a machine that builds the DOS program (this test carries the dos
label), the site that the web preset builds offers it: one link on the
page, the same bytes as the dos preset's program, and among the files
that the service worker keeps once fetched (not among those every visit
loads).
"""
import re
import sys
import unittest
from pathlib import Path

SITE, PROGRAM = (Path(argument) for argument in sys.argv[1:3])


class WebDownload(unittest.TestCase):
    def test_the_page_links_the_program_it_offers(self):
        page = (SITE / 'index.html').read_text()
        links = re.findall(r'<a href="QUORVAND\.COM" download>([^<]*)</a>', page)
        self.assertEqual(links, ['QUORVAND.COM for MS-DOS'])
        self.assertEqual((SITE / 'QUORVAND.COM').read_bytes(), PROGRAM.read_bytes())

    def test_the_worker_keeps_it_once_fetched(self):
        worker = (SITE / 'sw.js').read_text()
        files = re.search(r'const FILES = \[(.*)\];', worker).group(1)
        later = re.search(r'const LATER = \[(.*)\];', worker).group(1)
        self.assertNotIn("'QUORVAND.COM'", files.split(', '))
        self.assertIn("'QUORVAND.COM'", later.split(', '))


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
