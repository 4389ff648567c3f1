#!/usr/bin/env python3
"""The SCORM 1.2 package a course site imports: a manifest a site can read
(schema version 1.2, one content object pointing at the page, the title in
Czech and English, the mastery score set at the build) and every file it
lists in the zip, the page the same as the one built.

    scorm_package_test.py PACKAGE PAGE MASTERY_SCORE [TASKS]

TASKS is the build's list for the lesson, none for random tasks: the page
is opened with ?tasks=TASKS, or else with ?exercise.
"""
import sys
import unittest
import xml.etree.ElementTree as ElementTree
import zipfile

PACKAGE, PAGE, MASTERY = sys.argv[1:4]
TASKS = sys.argv[4] if len(sys.argv) > 4 and sys.argv[4] else None
CP = '{http://www.imsproject.org/xsd/imscp_rootv1p1p2}'
ADLCP = '{http://www.adlnet.org/xsd/adlcp_rootv1p2}'
MD = '{http://www.imsglobal.org/xsd/imsmd_rootv1p2p1}'
XML_LANG = '{http://www.w3.org/XML/1998/namespace}lang'


class Package(unittest.TestCase):
    def setUp(self):
        self.zip = zipfile.ZipFile(PACKAGE)
        self.addCleanup(self.zip.close)
        self.manifest = ElementTree.fromstring(self.zip.read('imsmanifest.xml'))

    def one(self, parent, path):
        found = parent.findall(path)
        self.assertEqual(len(found), 1, path)
        return found[0]

    def test_manifest_names_scorm_1_2(self):
        self.assertEqual(self.manifest.tag, f'{CP}manifest')
        self.assertTrue(self.manifest.get('identifier'))
        self.assertEqual(self.one(self.manifest, f'{CP}metadata/{CP}schema').text, 'ADL SCORM')
        self.assertEqual(self.one(self.manifest, f'{CP}metadata/{CP}schemaversion').text, '1.2')

    def test_title_in_czech_and_english(self):
        titles = {s.get(XML_LANG): s.text for s in self.manifest.iter(f'{MD}langstring')}
        self.assertEqual(titles, {'cs': 'Sčítačka 4-bitová', 'en': '4-bit adder'})

    def test_one_content_object_the_page_with_the_mastery_score(self):
        organizations = self.one(self.manifest, f'{CP}organizations')
        default = organizations.get('default')
        organization = self.one(organizations, f"{CP}organization[@identifier='{default}']")
        self.assertIn('Sčítačka 4-bitová', self.one(organization, f'{CP}title').text)
        self.assertIn('4-bit adder', self.one(organization, f'{CP}title').text)
        item = self.one(organization, f'.//{CP}item')
        self.assertTrue(self.one(item, f'{CP}title').text)
        self.assertEqual(self.one(item, f'{ADLCP}masteryscore').text, MASTERY)
        self.assertEqual(item.get('parameters'), f'?tasks={TASKS}' if TASKS else '?exercise')
        resources = self.manifest.findall(f'{CP}resources/{CP}resource')
        self.assertEqual(len(resources), 1)
        resource = resources[0]
        self.assertEqual(item.get('identifierref'), resource.get('identifier'))
        self.assertEqual(resource.get(f'{ADLCP}scormtype'), 'sco')
        self.assertEqual(resource.get('type'), 'webcontent')
        self.assertEqual(resource.get('href'), 'nand-adder.html')
        identifiers = [e.get('identifier') for e in self.manifest.iter() if e.get('identifier')]
        self.assertEqual(len(identifiers), len(set(identifiers)), 'identifiers are unique')

    def test_every_listed_file_is_in_the_zip(self):
        names = set(self.zip.namelist())
        listed = {e.get('href') for e in self.manifest.iter() if e.tag in (f'{CP}file', f'{CP}resource')}
        self.assertTrue(listed)
        self.assertLessEqual(listed, names)
        self.assertEqual(names, listed | {'imsmanifest.xml'}, 'nothing else')
        with open(PAGE, 'rb') as page:
            self.assertEqual(self.zip.read('nand-adder.html'), page.read(), 'the page as built')


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1])
