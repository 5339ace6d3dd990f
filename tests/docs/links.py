#!/usr/bin/env python3
"""Every relative link and picture in the given Markdown files names a file that exists, and
every #fragment a heading of the page it points at, as a Git host makes their anchors.
Prints each broken one and exits 1 when there is any."""
import re
import sys
from pathlib import Path

LINK = re.compile(r"!?\[[^\]]*\]\(\s*<?([^)\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
CODE_SPAN = re.compile(r"`+[^`]*`+")


def prose_lines(text):
    """The lines outside fenced and indented code blocks, with inline code taken out."""
    fenced = False
    previous_blank = True
    for line in text.splitlines():
        if line.lstrip().startswith("```"):
            fenced = not fenced
            continue
        indented_code = previous_blank and line.startswith("    ")
        previous_blank = not line.strip() or (indented_code and previous_blank)
        if fenced or indented_code:
            continue
        yield CODE_SPAN.sub("", line)


def anchors(page):
    """The anchors of a page's headings: lower case, punctuation dropped, blanks as hyphens."""
    found = set()
    for line in prose_lines(page.read_text(encoding="utf-8")):
        heading = re.match(r"#{1,6}\s+(.*?)\s*#*\s*$", line)
        if heading:
            found.add(re.sub(r"[^\w\- ]", "", heading.group(1).lower()).replace(" ", "-"))
    return found


def broken_links(page):
    for line in prose_lines(page.read_text(encoding="utf-8")):
        for target in LINK.findall(line):
            if re.match(r"[a-z][a-z0-9+.-]*:", target, re.IGNORECASE):
                continue  # a web address or mail link
            path, _, fragment = target.partition("#")
            linked = (page.parent / path).resolve() if path else page
            if not linked.exists():
                yield f"{page}: {target}: no such file"
            elif fragment and linked.suffix == ".md" and fragment not in anchors(linked):
                yield f"{page}: {target}: no such heading"


def main(pages):
    broken = [message for page in pages for message in broken_links(Path(page))]
    for message in broken:
        print(message)
    print(f"{len(pages)} pages, {len(broken)} broken links")
    return 1 if broken or not pages else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
