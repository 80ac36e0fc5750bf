#!/usr/bin/python3
"""Opens a compiled help file as a viewer does, through chmlib, and checks
what a reader would meet: every file is stored under the name a link uses
(no "/./" names, none twice); every page's pictures, style sheets, scripts
and links to files of the help resolve inside it (or inside the compiled
file of another project beside it, for "other.chm::/page" links), a link
with an anchor ("page.htm#x", "#x") to an element of that page named or
with the id x; the topic list (#TOPICS) names each page once, so that
a search names it once; every
contents entry opens a page; the contents tree is the expected one; a
search for a word finds the page expected, once. Nothing is extracted.

chm_reader_check.py FILE.chm [--contents TREE] [--search WORD=PAGE]...
    [--missing PATH]... [--missing-from LOG] [--contains PAGE=TEXT]...
    [--merge NAME]... [--map NUMBER=PAGE]... [--every-word CODEPAGE]
    [--language LCID=CODEPAGE] [--project FILE.hhp]

TREE is a text file of the contents, one entry a line: two blanks per
level, the entry's name, " | " and its page. --missing names a file the
pages may name without it being there (the build warned about it);
--missing-from takes as missing each file and page the build's LOG
names as missing or not part of the output.
--contains expects TEXT among the bytes of PAGE; --merge expects the
contents to merge the contents of the compiled file NAME; --map expects
the context number an application calls help with to lead to PAGE;
--language expects the help's language (#SYSTEM) to be LCID and reads its
contents and searches in CODEPAGE, as a viewer does (cp1252 without it);
--project expects each file the project FILE.hhp lists to be among the
files chmlib lists, as each stored page of the topic list always is.
Exits 0 when every check holds, 1 otherwise, with a line per failure."""
import html
import html.parser
import posixpath
import re
import struct
import sys
import urllib.parse

from chm import chmlib, extra

failures = []
# The code page the viewer reads the help's contents and queries in.
code_page = "cp1252"


def fail(text):
    print("FAIL: " + text)
    failures.append(text)


class Archive:
    def __init__(self, path):
        self.path = path
        self.handle = chmlib.chm_open(path.encode())
        if not self.handle:
            raise SystemExit("FAIL: chmlib cannot open " + path)

    def names(self):
        found = []

        def visit(handle, item, context):
            context.append(item.path)
            return chmlib.CHM_ENUMERATOR_CONTINUE

        chmlib.chm_enumerate(self.handle, chmlib.CHM_ENUMERATE_ALL, visit, found)
        return found

    def read(self, name):
        """The bytes of the file stored under name ("/page.htm"), or None."""
        result, item = chmlib.chm_resolve_object(self.handle, name.encode("utf-8"))
        if result != chmlib.CHM_RESOLVE_SUCCESS:
            return None
        size, content = chmlib.chm_retrieve_object(self.handle, item, 0, item.length)
        return content[:size] if size else b""

    def exists(self, name):
        result, _ = chmlib.chm_resolve_object(self.handle, name.encode("utf-8"))
        return result == chmlib.CHM_RESOLVE_SUCCESS


class Links(html.parser.HTMLParser):
    """The links of a page to files: pictures, style sheets, scripts, frames,
    anchors; and the anchors it holds (names and ids)."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.links = []
        self.anchors = set()

    def handle_starttag(self, tag, attrs):
        wanted = {"img": "src", "script": "src", "link": "href", "a": "href", "area": "href",
                  "frame": "src", "iframe": "src", "embed": "src", "body": "background"}
        for name, value in attrs:
            if value and name == wanted.get(tag):
                self.links.append((tag, value))
            if value and (name == "id" or (name == "name" and tag == "a")):
                self.anchors.add(value)


def page_text(content):
    """A page's text in the charset it declares (cp1252 without one)."""
    charset = re.search(rb"charset=[\"']?([-\w]+)", content[:4096], re.I)
    try:
        return content.decode(charset.group(1).decode() if charset else "cp1252", "replace")
    except LookupError:
        return content.decode("cp1252", "replace")


def fragment_of(link):
    """The anchor a link names, escapes decoded; None without one."""
    if "#" not in link:
        return None
    return urllib.parse.unquote(link.split("#", 1)[1], encoding="utf-8")


def local_target(page, link):
    """The stored name a link of the page asks for, with the compiled file
    it lies in ("" for this one); None for links that leave the help."""
    link = link.strip()
    lowered = link.lower()
    if not link or re.match(r"^(javascript|mailto|https?|ftp|news):", lowered):
        return None
    if link.startswith("#"):
        return "", page
    other = ""
    if "::" in link:
        # its:./other.chm::/page.htm or other.chm::/page.htm
        before, _, after = link.partition("::")
        before = re.sub(r"^(ms-its|its|mk:@msitstore):", "", before, flags=re.I)
        other = posixpath.basename(before.replace("\\", "/"))
        path = after
    else:
        path = posixpath.join(posixpath.dirname(page), link)
    path = path.split("#")[0].split("?")[0]
    path = urllib.parse.unquote(path, encoding="utf-8", errors="strict")
    path = posixpath.normpath("/" + path.lstrip("/"))
    return other, path


def missing_name(name):
    """A file's name as the missing ones are compared: below the help's
    top, "/" between folders, in lower case."""
    return posixpath.normpath("/" + name.replace("\\", "/")).lstrip("/").lower()


def named_missing(log):
    """The files and pages a build's log names as missing or as not part
    of the output."""
    with open(log, encoding="utf-8", errors="replace") as f:
        text = f.read()
    return [name.split("#")[0] for name in re.findall(r'WARNING: The (?:file|page) "([^"]+)"', text)]


def check_names(archive):
    names = archive.names()
    seen = set()
    for name in names:
        text = name.decode("utf-8", "replace")
        if text.startswith("/./"):
            fail("stored as %s, where a link asks for %s" % (text, text[2:]))
        if text in seen:
            fail("stored twice: " + text)
        seen.add(text)
    return [n.decode("utf-8", "replace") for n in names]


def check_topics(archive):
    """The topic list names each page once: a viewer's search names a page
    once per topic that lists it."""
    topics, table, strings = (archive.read(n) for n in ("/#TOPICS", "/#URLTBL", "/#URLSTR"))
    if topics is None or table is None or strings is None:
        fail("the compiled file has no topic list")
        return
    listed = {}
    for number in range(len(topics) // 16):
        entry = struct.unpack_from("<I", topics, number * 16 + 8)[0]
        start = struct.unpack_from("<I", table, entry + 8)[0] + 8
        url = strings[start:strings.index(b"\0", start)].decode("utf-8", "replace")
        listed.setdefault(posixpath.normpath("/" + url.lower()), []).append(number)
    twice = ["%s (topics %s)" % (url, ", ".join(map(str, numbers)))
             for url, numbers in sorted(listed.items()) if len(numbers) > 1]
    if twice:
        fail("the topic list names %d of its %d pages more than once: %s" % (len(twice), len(listed),
                                                                           "; ".join(twice[:5])))
    else:
        print("ok - the topic list names each of its %d pages once" % len(listed))


def topic_pages(archive):
    """The page each topic number of #TOPICS names, in lower case with a
    leading "/"; empty without a topic list."""
    topics, table, strings = (archive.read(n) for n in ("/#TOPICS", "/#URLTBL", "/#URLSTR"))
    if topics is None or table is None or strings is None:
        return []
    pages = []
    for number in range(len(topics) // 16):
        entry = struct.unpack_from("<I", topics, number * 16 + 8)[0]
        start = struct.unpack_from("<I", table, entry + 8)[0] + 8
        url = strings[start:strings.index(b"\0", start)].decode("utf-8", "replace")
        pages.append(posixpath.normpath("/" + urllib.parse.unquote(url).lower()))
    return pages


def project_files(project):
    """The files a project's [FILES] section lists, as stored names in lower
    case."""
    with open(project, encoding="utf-8", errors="replace") as f:
        lines = f.read().splitlines()
    files, listing = [], False
    for line in (l.strip() for l in lines):
        if line.startswith("["):
            listing = line.upper() == "[FILES]"
        elif listing and line:
            files.append(posixpath.normpath("/" + line.replace("\\", "/")).lower())
    return files


def check_enumerated(archive, names, projects):
    """Every stored page the topic list names, and every file a project
    lists, is among the files a reader lists, not only found by its name:
    what lists the files (an extractor, a viewer's list of pages) would
    miss the others."""
    listed = set(n.lower() for n in names)
    wanted = set(p for p in topic_pages(archive) if archive.exists(p))
    for project in projects:
        wanted.update(project_files(project))
    unlisted = sorted(wanted - listed)
    if unlisted:
        fail("%d of the %d files the topic list and the project name are not listed: %s" %
             (len(unlisted), len(wanted), ", ".join(unlisted[:5])))
    else:
        print("ok - the %d files the topic list and the project name are listed" % len(wanted))


def sitemap_links(text):
    """{name: set of pages} of a contents or index file's entries."""
    links = {}
    name = None
    for key, value in re.findall(r'<param name="([^"]*)" value="([^"]*)"', text):
        value = html.unescape(value)
        if key == "Name":
            name = value
        elif key == "Local" and name is not None:
            page = urllib.parse.unquote(value.split("#")[0]).lower()
            links.setdefault(name, set()).add(posixpath.normpath("/" + page))
    return links


def system_record(archive, code):
    """The text of a record of #SYSTEM (1: the index file's name), without
    its ending zero; None without one."""
    system = archive.read("/#SYSTEM") or b""
    at = 4
    while at + 4 <= len(system):
        found, size = struct.unpack_from("<HH", system, at)
        if found == code:
            return bytes(system[at + 4:at + 4 + size]).rstrip(b"\0")
        at += 4 + size
    return None


def check_keyword_links(archive, names):
    """Each keyword of the binary index leads to pages the index file links
    it with: its topic numbers name those pages in the topic list (chmcmd
    keeps one page of a keyword that links several)."""
    tree = archive.read("/$WWKeywordLinks/BTree")
    index = system_record(archive, 1)
    indexes = [n for n in names if n.lower().endswith(".hhk") and n.count("/") == 1]
    index_file = archive.read("/" + index.decode("cp1252")) if index else None
    if index_file is None and len(indexes) == 1:
        index_file = archive.read(indexes[0])
    if tree is None or len(tree) < 0x4C or index_file is None:
        return
    expected = sitemap_links(index_file.decode(code_page, "replace"))
    pages = topic_pages(archive)
    size = struct.unpack_from("<H", tree, 4)[0]
    last_leaf = struct.unpack_from("<I", tree, 0x1A)[0]
    checked = 0
    for block in range(last_leaf + 1):
        start = 0x4C + block * size
        count = struct.unpack_from("<H", tree, start + 2)[0]
        at = start + 12
        for _ in range(count):
            end = at
            while tree[end:end + 2] != b"\0\0":
                end += 2
            keyword = tree[at:end].decode("utf-16-le")
            see_also, _, _, _, listed = struct.unpack_from("<HHIII", tree, end + 2)
            at = end + 18
            if see_also:
                fail("the keyword %s names another keyword, which this check does not read" % keyword)
                return
            found = set()
            for number in struct.unpack_from("<%dI" % listed, tree, at):
                if number >= len(pages):
                    fail("the keyword %s names topic %d, beyond the topic list" % (keyword, number))
                else:
                    found.add(pages[number])
            at += 4 * listed + 8
            checked += 1
            wanted = expected.get(keyword.split(", ")[-1], expected.get(keyword))
            if wanted is not None and (not found or not found <= wanted):
                fail("the keyword %s leads to %s, not %s" % (keyword, sorted(found), sorted(wanted)))
    print("ok - %d keywords of the binary index lead to their pages" % checked)


def check_binary_contents(archive):
    """Each entry of the binary contents that a topic places names that
    topic back."""
    contents = archive.read("/#TOCIDX")
    topics = archive.read("/#TOPICS")
    if not contents or topics is None:
        return
    placed = 0
    for number in range(len(topics) // 16):
        place = struct.unpack_from("<I", topics, number * 16)[0]
        if not place:
            continue
        placed += 1
        if place + 12 > len(contents) or struct.unpack_from("<I", contents, place + 8)[0] != number:
            fail("topic %d is placed at entry %#x of the binary contents, which names another" % (number, place))
    count, listed = struct.unpack_from("<II", contents, 8)
    for at in range(listed, min(listed + 4 * count, len(contents)), 4):
        if struct.unpack_from("<I", contents, at)[0] >= len(topics) // 16:
            fail("the binary contents list a topic beyond the topic list")
    print("ok - %d entries of the binary contents name their topics" % placed)


def found_pages(archive, word):
    """The pages a viewer's search for a word lists; a page listed twice is
    a failure."""
    _, found = extra.search(archive.handle, word.encode(code_page), 1, 0)
    urls = [urllib.parse.unquote(u.decode("utf-8", "replace")).lstrip("/") for u in found.values()]
    twice = sorted(set(url for url in urls if urls.count(url) > 1))
    if twice:
        fail("searching %s lists %s more than once" % (word, ", ".join(twice)))
    return urls


def resolves(archive, other, path, others):
    if not other:
        return archive.exists(path)
    if other not in others:
        sibling = posixpath.join(posixpath.dirname(archive.path), other)
        try:
            others[other] = Archive(sibling)
        except SystemExit:
            others[other] = None
    return others[other] is not None and others[other].exists(path)


def check_pages(archive, names, missing):
    others = {}
    pages = [n for n in names if re.search(r"\.html?$", n, re.I)]
    if not pages:
        fail("the compiled file holds no pages")
    parsed = {}
    for page in pages:
        parser = Links()
        parser.feed(page_text(archive.read(page)))
        parsed[page.lower()] = parser
    anchors = 0
    for page in pages:
        for tag, link in parsed[page.lower()].links:
            target = local_target(page, link)
            if target is None:
                continue
            other, path = target
            if missing_name(path) in missing:
                continue
            where = (other + "::" if other else "") + path
            if not resolves(archive, other, path, others):
                fail("%s: <%s> names %s, which is not in the compiled file" % (page, tag, where))
                continue
            anchor = fragment_of(link)
            if anchor is None or other or path.lower() not in parsed:
                continue
            anchors += 1
            if anchor not in parsed[path.lower()].anchors:
                fail("%s: <%s> names the anchor %s#%s, which that page does not hold" % (page, tag, where, anchor))
    print("ok - %d links into anchors followed" % anchors)
    return pages


def contents_file(archive, names):
    files = [n for n in names if n.lower().endswith(".hhc") and n.count("/") == 1]
    if len(files) != 1:
        fail("expected one contents file, found %s" % files)
        return None
    return archive.read(files[0]).decode(code_page, "replace")


def check_contents(archive, text, expected_file, merges):
    tree = []
    depth = 0
    name = None
    for line in text.splitlines():
        depth += line.count("<ul>") - line.count("</ul>")
        match = re.search(r'<param name="([^"]*)" value="([^"]*)"', line)
        if not match:
            continue
        key, value = match.group(1), html.unescape(match.group(2))
        if key == "Name":
            name = value
        elif key == "Local":
            tree.append("%s%s | %s" % ("  " * (depth - 1), name, urllib.parse.unquote(value)))
            target = local_target("/", value)
            if target and not resolves(archive, target[0], target[1], {}):
                fail("the contents entry %s opens %s, which is not in the compiled file" % (name, value))
        elif key == "Merge":
            merged = re.sub(r"^\./", "", value).split("::")[0]
            if merged in merges:
                merges.remove(merged)
    for merged in merges:
        fail("the contents do not merge " + merged)
    if expected_file:
        with open(expected_file, encoding="utf-8") as f:
            expected = f.read().rstrip("\n").split("\n")
        if tree != expected:
            fail("the contents are\n  " + "\n  ".join(tree) + "\nnot\n  " + "\n  ".join(expected))
    print("ok - contents: %d entries" % len(tree))


class Text(html.parser.HTMLParser):
    """The words a reader sees in a page: its text outside scripts, styles
    and the head."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.hidden = 0
        self.words = []

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style", "head"):
            self.hidden += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style", "head") and self.hidden:
            self.hidden -= 1

    def handle_data(self, data):
        if not self.hidden:
            self.words += re.findall(r"\w+", data.lower())


def check_every_word(archive, pages, code_page):
    if not extra.is_searchable(archive.handle):
        fail("the compiled file has no full-text search")
        return
    words = {}
    for page in pages:
        content = archive.read(page)
        charset = re.search(rb"charset=[\"']?([-\w]+)", content[:4096], re.I)
        parser = Text()
        parser.feed(content.decode(charset.group(1).decode() if charset else "utf-8", "replace"))
        for word in parser.words:
            try:
                word.encode(code_page)
            except UnicodeEncodeError:
                continue
            words.setdefault(word, set()).add(page.lstrip("/"))
    missed = []
    for word in sorted(words):
        urls = set(found_pages(archive, word))
        if not words[word] <= urls:
            missed.append("%s (in %s; found in %s)" % (word, ", ".join(sorted(words[word] - urls)), sorted(urls)))
    beyond = sum(1 for word in words if any(ord(c) > 127 for c in word))
    if missed:
        fail("%d of %d words are not found where they are: %s" % (len(missed), len(words), "; ".join(missed[:10])))
    else:
        print("ok - every word found: %d words, %d with letters beyond ASCII" % (len(words), beyond))


def check_search(archive, word, page):
    if not extra.is_searchable(archive.handle):
        fail("the compiled file has no full-text search")
        return
    urls = sorted(found_pages(archive, word))
    if page not in urls:
        fail("searching %s finds %s, not %s" % (word, urls, page))
    else:
        print("ok - searching %s finds %s" % (word, page))


def check_map(archive, number, page):
    """The context map as a viewer reads it: #IVB holds pairs of a context
    number and the offset of its page's name in #STRINGS."""
    table = archive.read("/#IVB")
    strings = archive.read("/#STRINGS")
    if table is None or strings is None or len(table) < 4:
        fail("the compiled file has no context map")
        return
    size = min(struct.unpack_from("<I", table, 0)[0], len(table) - 4)
    for at in range(4, 4 + size - size % 8, 8):
        found, offset = struct.unpack_from("<II", table, at)
        if found != number:
            continue
        end = strings.find(b"\0", offset)
        name = strings[offset:end if end >= 0 else len(strings)].decode("cp1252", "replace")
        # chmcmd stores the page with the folder it was compiled in.
        if posixpath.basename(name.replace("\\", "/")) != page:
            fail("the context number %d leads to %s, not %s" % (number, name, page))
        else:
            print("ok - the context number %d leads to %s" % (number, page))
        return
    fail("the context map has no number %d" % number)


def check_language(archive, expected):
    """The language the help's #SYSTEM file gives (its record 4), which a
    viewer reads the help's texts by."""
    system = archive.read("/#SYSTEM") or b""
    at = 4
    while at + 4 <= len(system):
        code, size = struct.unpack_from("<HH", system, at)
        if code == 4 and size >= 4:
            found = struct.unpack_from("<I", system, at + 4)[0]
            if found != expected:
                fail("the help's language is %#x, not %#x" % (found, expected))
            else:
                print("ok - the help's language is %#x" % found)
            return
        at += 4 + size
    fail("the help names no language")


def main(args):
    global code_page
    archive = Archive(args[0])
    options = {"--contents": [], "--search": [], "--missing": [], "--missing-from": [], "--contains": [], "--merge": [],
               "--map": [], "--every-word": [], "--language": [], "--project": []}
    i = 1
    while i < len(args):
        if args[i] not in options or i + 1 >= len(args):
            raise SystemExit("FAIL: unknown option " + args[i])
        options[args[i]].append(args[i + 1])
        i += 2
    for pair in options["--language"]:
        language, _, code_page = pair.partition("=")
        check_language(archive, int(language, 16))
    names = check_names(archive)
    check_topics(archive)
    check_enumerated(archive, names, options["--project"])
    check_keyword_links(archive, names)
    check_binary_contents(archive)
    missing = options["--missing"] + [n for log in options["--missing-from"] for n in named_missing(log)]
    pages = check_pages(archive, names, set(missing_name(n) for n in missing))
    print("ok - %d pages read, their files looked up" % len(pages))
    text = contents_file(archive, names)
    if text is not None:
        expected = options["--contents"][0] if options["--contents"] else None
        check_contents(archive, text, expected, list(options["--merge"]))
    for pair in options["--search"]:
        word, _, page = pair.partition("=")
        check_search(archive, word, page)
    for code_page in options["--every-word"]:
        check_every_word(archive, [p for p in pages if p.lower().endswith((".htm", ".html"))], code_page)
    for pair in options["--map"]:
        number, _, page = pair.partition("=")
        check_map(archive, int(number), page)
    for pair in options["--contains"]:
        page, _, text = pair.partition("=")
        content = archive.read("/" + page)
        if content is None:
            fail("no page " + page)
        elif text.encode("utf-8") not in content and text.encode(code_page, "replace") not in content:
            fail("%s does not hold %s" % (page, text))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
