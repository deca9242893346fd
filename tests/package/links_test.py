"""Every relative link of the README and the manuals leads somewhere.

Reads each Markdown file of the source tree (build trees and node_modules
aside) and checks every [text](target) and ![picture](target) outside
code: the file or folder must exist, and a #fragment must be one of the
target's headings as the anchors are made from them (lower case, letters,
digits, '-' and '_' kept, spaces as '-').
  python3 links_test.py SOURCE_DIR
"""
import os
import re
import sys

LINK = re.compile(r'!?\[[^\]]*\]\(([^)\s]+)\)')
FENCE = re.compile(r'^```.*?^```', re.M | re.S)
INDENTED = re.compile(r'^(?: {4}|\t).*$', re.M)
CODE_SPAN = re.compile(r'`[^`\n]*`')
HEADING = re.compile(r'^#{1,6}\s+(.*?)\s*#*\s*$', re.M)
SKIPPED_DIRS = {'.git', 'build', 'node_modules'}


def prose(text):
    """The text without code blocks and code spans, where links are not links."""
    text = FENCE.sub('', text)
    text = INDENTED.sub('', text)
    return CODE_SPAN.sub('', text)


def anchors(path):
    """The anchors of a Markdown file's headings."""
    with open(path, encoding='utf-8') as f:
        text = FENCE.sub('', f.read())
    seen = {}
    for title in HEADING.findall(text):
        slug = re.sub(r'[^\w\- ]', '', title.lower()).replace(' ', '-')
        count = seen.get(slug, 0)
        seen[slug] = count + 1
        yield slug if count == 0 else f'{slug}-{count}'


def markdown_files(top):
    for directory, subdirs, files in os.walk(top):
        subdirs[:] = sorted(d for d in subdirs if d not in SKIPPED_DIRS)
        for name in sorted(files):
            if name.endswith('.md'):
                yield os.path.join(directory, name)


def broken_links(path):
    with open(path, encoding='utf-8') as f:
        text = prose(f.read())
    for target in LINK.findall(text):
        if re.match(r'[a-z][a-z0-9+.-]*:', target):
            continue  # a web address, not a file of ours
        name, _, fragment = target.partition('#')
        resolved = os.path.normpath(os.path.join(os.path.dirname(path), name)) if name else path
        if not os.path.exists(resolved):
            yield target, 'no such file'
        elif fragment and (not resolved.endswith('.md') or fragment not in set(anchors(resolved))):
            yield target, f'no heading #{fragment}'


def main():
    top = sys.argv[1]
    checked = 0
    failed = False
    for path in markdown_files(top):
        checked += 1
        for target, why in broken_links(path):
            print(f'{os.path.relpath(path, top)}: ({target}): {why}')
            failed = True
    print(f'{checked} Markdown files checked')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
