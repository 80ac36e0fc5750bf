# The full-text index of a compiled help file that chmcmd wrote, written
# again with every word whole. chmcmd cuts a word at each byte above 127,
# so that no word with a letter beyond ASCII is found. This step reads the
# pages and the topic list chmcmd wrote (#TOPICS, #URLTBL, #URLSTR) through
# chmlib, takes each page's words in the code page of the help's language,
# as a viewer turns the words searched for, and writes $FIftiMain anew: a
# header, each word's list of pages and places, leaves of 4096 bytes of
# sorted words and, over several leaves, one index node. The new file goes
# into the uncompressed section at the file's end and the directory entry
# is rewritten to name it. The file is replaced only when all of it is
# written; a help whose language has no Windows code page keeps chmcmd's
# index. Chinese and Japanese are written without blanks between words:
# each of their characters is a word, at its own place, so that a viewer
# that looks a phrase up character by character finds it, and so is each
# pair of neighbours (at the place of the first), so that a search for a
# word of two characters finds it whole, as the browser help's index does.
# chmcmd also lists a page once more in the topic list for each of the
# contents (a binary one) and the index that links it, so that a search
# would name the page more than once: the topic list is written again with
# each page once, and the contents, the keyword lists and the URL table
# that name topics by number are turned to the numbers of that list.
# The directory's header is made to name its real first listing chunk:
# chmcmd names the second one, so that a reader listing the files misses
# those of the first.
# Run natively by hha.dll after chmcmd: python3 THIS PROJECT.hhp
import html
import os
import re
import struct
import sys

from chm import chmlib

NODE = 4096
HEADER = 0x400
# Scale-and-root codes: (document number, count, place) roots; scale 2.
ROOTS = (1, 1, 4)
# Windows code pages by primary language of the help's LCID.
CODE_PAGES = {
    0x05: "cp1250", 0x0E: "cp1250", 0x15: "cp1250", 0x18: "cp1250", 0x1A: "cp1250", 0x1B: "cp1250",
    0x1C: "cp1250", 0x24: "cp1250",
    0x02: "cp1251", 0x19: "cp1251", 0x22: "cp1251", 0x23: "cp1251", 0x2F: "cp1251",
    0x03: "cp1252", 0x06: "cp1252", 0x07: "cp1252", 0x09: "cp1252", 0x0A: "cp1252", 0x0B: "cp1252",
    0x0C: "cp1252", 0x0F: "cp1252", 0x10: "cp1252", 0x13: "cp1252", 0x14: "cp1252", 0x16: "cp1252",
    0x1D: "cp1252", 0x2D: "cp1252", 0x36: "cp1252", 0x38: "cp1252", 0x3E: "cp1252", 0x41: "cp1252",
    0x08: "cp1253", 0x1F: "cp1254", 0x0D: "cp1255", 0x01: "cp1256", 0x25: "cp1257", 0x26: "cp1257",
    0x27: "cp1257", 0x2A: "cp1258",
    0x04: "cp936", 0x11: "cp932", 0x12: "cp949",
}
# Chinese of Taiwan, Hong Kong and Macao: the traditional characters' page.
TRADITIONAL_CHINESE = (0x0404, 0x0C04, 0x1404)
# The charsets pages name for the East Asian code pages, read as the
# Windows code pages that hold more characters than the names say.
WIDER_CHARSETS = {"gb2312": "cp936", "gbk": "cp936", "big5": "cp950", "shift_jis": "cp932",
                  "ks_c_5601-1987": "cp949", "euc-kr": "cp949"}
WORD = re.compile(r"\w+")
# What the author is told once of the viewers that search such an index.
VIEWERS_NOTE = ("Full-text search: chmlib's readers find the words in code page %s, the code page "
                "Windows' HTML Help viewer looks them up in; xchm reads the index as Latin-1 letters "
                "and finds none of them beyond ASCII.%s")
UNSPACED_CODE_PAGES = ("cp936", "cp950", "cp932")
UNSPACED_NOTE = ("Chinese and Japanese text is indexed a character and a pair of neighbouring "
                 "characters at a time: a search finds a word of one or two characters.")
# Characters of scripts written without blanks between words: Han, kana.
UNSPACED = re.compile("[\u3040-\u30ff\u31f0-\u31ff\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\uff66-\uff9f]")


class Failure(Exception):
    pass


def encint(value):
    groups = [value & 0x7F]
    value >>= 7
    while value:
        groups.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(groups))


def decint(data, at):
    value = 0
    while True:
        byte = data[at]
        at += 1
        value = (value << 7) | (byte & 0x7F)
        if not byte & 0x80:
            return value, at


class Bits:
    """Bits written from the most significant bit of each byte down."""

    def __init__(self):
        self.data = bytearray()
        self.bit = 7

    def align(self):
        self.bit = 7

    def put(self, one):
        if self.bit == 7:
            self.data.append(0)
        if one:
            self.data[-1] |= 1 << self.bit
        self.bit = self.bit - 1 if self.bit else 7

    def code(self, value, root):
        """value in the scale-2 code: below 2**root a 0 and root bits; else
        as many 1s as the value has bits beyond root, a 0, and the value's
        bits below its top one."""
        if value < (1 << root):
            self.put(0)
            for shift in range(root - 1, -1, -1):
                self.put((value >> shift) & 1)
            return
        length = value.bit_length()
        for _ in range(length - root):
            self.put(1)
        self.put(0)
        for shift in range(length - 2, -1, -1):
            self.put((value >> shift) & 1)


class Help:
    def __init__(self, path):
        self.handle = chmlib.chm_open(path.encode())
        if not self.handle:
            raise Failure("chmlib cannot open " + path)

    def read(self, name):
        result, item = chmlib.chm_resolve_object(self.handle, name)
        if result != chmlib.CHM_RESOLVE_SUCCESS:
            return None
        size, content = chmlib.chm_retrieve_object(self.handle, item, 0, item.length)
        return bytes(content[:size]) if size else b""

    def close(self):
        chmlib.chm_close(self.handle)


TOPIC_ENTRY = 16
URL_ENTRY = 12
# #URLTBL is kept in blocks of 4096 bytes of 341 entries each.
URL_BLOCK, URL_BLOCK_ENTRIES = 4096, 341
# The keyword lists' B-tree: its header, then blocks of the size it gives,
# the leaves first.
KEYWORD_HEADER = 0x4C
KEYWORD_LISTS = (b"/$WWKeywordLinks/BTree", b"/$WWAssociativeLinks/BTree")


def topic_urls(help_file):
    """The page each topic number of #TOPICS stands for, as stored, with
    the three files read."""
    topics, table, strings = (help_file.read(n) for n in (b"/#TOPICS", b"/#URLTBL", b"/#URLSTR"))
    if topics is None or table is None or strings is None:
        raise Failure("the topic list (#TOPICS, #URLTBL, #URLSTR) is missing")
    urls = []
    for number in range(len(topics) // TOPIC_ENTRY):
        entry = struct.unpack_from("<I", topics, number * TOPIC_ENTRY + 8)[0]
        start = struct.unpack_from("<I", table, entry + 8)[0] + 8
        urls.append(strings[start:strings.index(b"\0", start)])
    return urls, topics, table


def same_page(url):
    """A topic's page as a viewer looks it up: without a leading "/" or
    "./", in any case."""
    url = url.lower()
    while url.startswith((b"/", b"./")):
        url = url[1:] if url.startswith(b"/") else url[2:]
    return url


def renumbering(urls):
    """For each topic number, its number in a list that holds each page
    once (its first topic)."""
    first = {}
    numbers = []
    for topic, url in enumerate(urls):
        if same_page(url) not in first:
            first[same_page(url)] = len(first)
        numbers.append(first[same_page(url)])
    return numbers


def renumber_at(data, at, numbers):
    old = struct.unpack_from("<I", data, at)[0]
    if old >= len(numbers):
        raise Failure("a topic number %d beyond the topic list" % old)
    struct.pack_into("<I", data, at, numbers[old])


def single_topics(topics, numbers):
    """#TOPICS with each page's first entry; where only a later one is
    placed in the binary contents, the first takes its place there."""
    kept = {}
    for old in range(len(topics) // TOPIC_ENTRY):
        entry = bytearray(topics[old * TOPIC_ENTRY:(old + 1) * TOPIC_ENTRY])
        new = numbers[old]
        if new not in kept:
            kept[new] = entry
        elif not struct.unpack_from("<I", kept[new], 0)[0]:
            kept[new][0:4] = entry[0:4]
    return b"".join(kept[new] for new in range(len(kept)))


def renumbered_url_table(table, numbers):
    out = bytearray(table)
    for block in range(0, len(out), URL_BLOCK):
        for at in range(block, min(block + URL_BLOCK_ENTRIES * URL_ENTRY, len(out) - URL_ENTRY + 1), URL_ENTRY):
            renumber_at(out, at + 4, numbers)
    return bytes(out)


def renumbered_contents(contents, topics, numbers):
    """#TOCIDX with its topic numbers turned: each entry a topic places
    there names the topic 8 bytes in, and a list the header places holds
    the numbers of the entries that open a page."""
    out = bytearray(contents)
    for old in range(len(topics) // TOPIC_ENTRY):
        place = struct.unpack_from("<I", topics, old * TOPIC_ENTRY)[0]
        if not place:
            continue
        if place + 12 > len(out) or struct.unpack_from("<I", out, place + 8)[0] != old:
            raise Failure("the binary contents do not name topic %d where its entry is" % old)
        struct.pack_into("<I", out, place + 8, numbers[old])
    count, listed = struct.unpack_from("<II", out, 8)
    if listed + 4 * count > len(out):
        raise Failure("the binary contents' list of topics runs past its end")
    for at in range(listed, listed + 4 * count, 4):
        renumber_at(out, at, numbers)
    return bytes(out)


def keyword_name_end(data, at, end):
    """Where a keyword's name (UTF-16, ending in a zero character) ends."""
    while at + 2 <= end:
        if data[at] == 0 and data[at + 1] == 0:
            return at + 2
        at += 2
    raise Failure("a keyword's name runs past its block")


def renumbered_keywords(tree, numbers):
    """A keyword B-tree with the topic numbers of its entries turned. A leaf
    entry: the name, a see-also flag, the depth, two numbers, the count of
    topics, the topics and two numbers more; an index node's entries end in
    the number of the block below instead."""
    out = bytearray(tree)
    if len(out) < KEYWORD_HEADER or out[:2] != b"\x3b\x29":
        raise Failure("the keyword list has no header")
    size = struct.unpack_from("<H", out, 4)[0]
    last_leaf = struct.unpack_from("<I", out, 0x1A)[0]
    blocks = (len(out) - KEYWORD_HEADER) // size
    if not size or last_leaf >= blocks:
        raise Failure("the keyword list's header names no leaf")
    for block in range(blocks):
        start = KEYWORD_HEADER + block * size
        free, count = struct.unpack_from("<HH", out, start)
        end = start + size - free
        if free > size:
            raise Failure("a keyword block is fuller than it can be")
        if block <= last_leaf:
            at = start + 12
            for _ in range(count):
                at = keyword_name_end(out, at, end)
                if at + 16 > end:
                    raise Failure("a keyword entry runs past its block")
                see_also, _, _, _, listed = struct.unpack_from("<HHIII", out, at)
                if see_also:
                    raise Failure("a keyword names another instead of pages")
                at += 16
                if at + 4 * listed + 8 > end:
                    raise Failure("a keyword's pages run past its block")
                for topic in range(listed):
                    renumber_at(out, at + 4 * topic, numbers)
                at += 4 * listed + 8
        else:
            # chmcmd's index nodes do not say how many entries they hold:
            # they are read up to the first one that does not fit.
            at = start + 8
            while at + 2 <= end:
                try:
                    named = keyword_name_end(out, at, end)
                except Failure:
                    break
                if named + 16 > end:
                    break
                listed = struct.unpack_from("<I", out, named + 12)[0]
                if named + 16 + 4 * listed + 4 > end:
                    break
                for topic in range(listed):
                    renumber_at(out, named + 16 + 4 * topic, numbers)
                at = named + 16 + 4 * listed + 4
    return bytes(out)


def single_topic_files(help_file, urls, topics, table):
    """The files that list or name topics, written again with each page
    one topic: {stored name: new bytes}; empty where no page is listed
    twice."""
    numbers = renumbering(urls)
    if len(set(numbers)) == len(numbers):
        return {}
    files = {b"/#TOPICS": single_topics(topics, numbers), b"/#URLTBL": renumbered_url_table(table, numbers)}
    contents = help_file.read(b"/#TOCIDX")
    if contents:
        files[b"/#TOCIDX"] = renumbered_contents(contents, topics, numbers)
    for name in KEYWORD_LISTS:
        tree = help_file.read(name)
        if tree:
            files[name] = renumbered_keywords(tree, numbers)
    header = help_file.read(b"/#IDXHDR")
    if header and len(header) >= 16:
        # The header counts the topics; it never counts more than are listed.
        header = bytearray(header)
        listed = len(set(numbers))
        if struct.unpack_from("<I", header, 12)[0] > listed:
            struct.pack_into("<I", header, 12, listed)
        files[b"/#IDXHDR"] = bytes(header)
    return files


def language(help_file):
    system = help_file.read(b"/#SYSTEM") or b""
    at = 4
    while at + 4 <= len(system):
        code, size = struct.unpack_from("<HH", system, at)
        if code == 4 and size >= 4:
            return struct.unpack_from("<I", system, at + 4)[0]
        at += 4 + size
    return 0x409


def code_page_of(lcid):
    """The Windows code page of a help's language; None for a language
    without one."""
    if lcid & 0xFFFF in TRADITIONAL_CHINESE:
        return "cp950"
    return CODE_PAGES.get(lcid & 0x3FF)


def placed_words(text):
    """The words of a text in lower case, each with its place: a run of
    characters written without blanks gives each character and each pair
    of neighbours (at the place of its first character)."""
    placed = []
    place = 0
    for word in WORD.findall(text.lower()):
        at = 0
        for unspaced in UNSPACED.finditer(word):
            if unspaced.start() > at:
                placed.append((place, word[at:unspaced.start()]))
                place += 1
            at = unspaced.end()
            placed.append((place, unspaced.group()))
            if at < len(word) and UNSPACED.match(word, at):
                placed.append((place, word[unspaced.start():at + 1]))
            place += 1
        if at < len(word):
            placed.append((place, word[at:]))
            place += 1
    return placed


def page_words(data):
    """The words of a page's text and of its title, each with its place."""
    charset = re.search(rb"charset=[\"']?([-\w]+)", data[:4096], re.I)
    name = charset.group(1).decode().lower() if charset else "utf-8"
    try:
        text = data.decode(WIDER_CHARSETS.get(name, name), "replace")
    except LookupError:
        text = data.decode("utf-8", "replace")
    title = re.search(r"(?is)<title[^>]*>(.*?)</title>", text)
    title = html.unescape(re.sub(r"<[^>]*>", " ", title.group(1))) if title else ""
    body = re.sub(r"(?is)<(script|style|head)\b.*?</\1\s*>", " ", text)
    body = re.sub(r"(?s)<!--.*?-->", " ", body)
    body = html.unescape(re.sub(r"<[^>]*>", " ", body))
    return placed_words(body), placed_words(title)


def prefix_length(word, previous):
    length = 0
    while length < min(len(word), len(previous), 255) and word[length] == previous[length]:
        length += 1
    return length


def full_text_index(pages, lcid, code_page, chmcmd_header, unsearchable):
    """$FIftiMain for pages {topic number: (words, title words)}. The words
    the code page cannot hold go into unsearchable {topic: [words]}: one
    index holds one code page, and a viewer turns the word searched for
    into that code page (or, as xchm does, reads the index as Latin-1), so
    no form of them in this index could be found."""
    places = {}  # (word, 1 for a title word) -> {topic: [places]}
    for topic, (words, title) in pages.items():
        for in_title, sequence in ((0, words), (1, title)):
            for place, word in sequence:
                try:
                    encoded = word.encode(code_page)
                except UnicodeEncodeError:
                    if word not in unsearchable.setdefault(topic, []):
                        unsearchable[topic].append(word)
                    continue
                if 0 < len(encoded) <= 250:
                    places.setdefault((encoded, in_title), {}).setdefault(topic, []).append(place)
    keys = sorted(places)
    if not keys:
        raise Failure("the pages hold no word")
    lists = bytearray()
    located = []
    for key in keys:
        bits = Bits()
        previous = 0
        for topic in sorted(places[key]):
            bits.align()
            bits.code(topic - previous, ROOTS[0])
            previous = topic
            spots = places[key][topic]
            bits.code(len(spots), ROOTS[1])
            last = 0
            for spot in spots:
                bits.code(spot - last, ROOTS[2])
                last = spot
        located.append((HEADER + len(lists), len(places[key]), len(bits.data)))
        lists += bits.data

    def leaf_entry(key, where, previous):
        word, in_title = key
        offset, count, size = where
        shared = prefix_length(word, previous)
        return (bytes([len(word) - shared + 1, shared]) + word[shared:] + bytes([in_title]) + encint(count) +
                struct.pack("<IH", offset, 0) + encint(size))

    leaves = []
    current = bytearray()
    previous = b""
    for key, where in zip(keys, located):
        entry = leaf_entry(key, where, previous)
        if 8 + len(current) + len(entry) > NODE:
            leaves.append((current, previous))
            current = bytearray()
            entry = leaf_entry(key, where, b"")
        current += entry
        previous = key[0]
    leaves.append((current, previous))

    first_leaf = HEADER + len(lists)
    nodes = bytearray()
    for number, (entries, _) in enumerate(leaves):
        following = first_leaf + (number + 1) * NODE if number + 1 < len(leaves) else 0
        free = NODE - 8 - len(entries)
        nodes += struct.pack("<IHH", following, 0, free) + entries + bytes(free)
    root, depth = first_leaf, 1
    if len(leaves) > 1:
        # One entry a leaf: its last word, the leaf's offset.
        index = bytearray()
        previous = b""
        for number, (_, last) in enumerate(leaves):
            shared = prefix_length(last, previous)
            index += bytes([len(last) - shared + 1, shared]) + last[shared:] + struct.pack(
                "<IH", first_leaf + number * NODE, 0)
            previous = last
        if 2 + len(index) > NODE:
            raise Failure("the words need more than one index node")
        root, depth = first_leaf + len(leaves) * NODE, 2
        nodes += struct.pack("<H", NODE - 2 - len(index)) + index + bytes(NODE - 2 - len(index))

    header = bytearray(chmcmd_header[:HEADER].ljust(HEADER, b"\0"))
    struct.pack_into("<I", header, 0x00, 0x280000)
    struct.pack_into("<I", header, 0x04, max(pages) + 1)
    struct.pack_into("<I", header, 0x08, root)
    struct.pack_into("<I", header, 0x0C, 0)
    struct.pack_into("<I", header, 0x10, len(leaves))
    struct.pack_into("<I", header, 0x14, root)
    struct.pack_into("<H", header, 0x18, depth)
    header[0x1E:0x24] = bytes([2, ROOTS[0], 2, ROOTS[1], 2, ROOTS[2]])
    struct.pack_into("<I", header, 0x2E, NODE)
    struct.pack_into("<I", header, 0x3E, max(len(key[0]) for key in keys))
    struct.pack_into("<I", header, 0x42, sum(len(s) for topics in places.values() for s in topics.values()))
    struct.pack_into("<I", header, 0x46, len(keys))
    struct.pack_into("<I", header, 0x52, sum(len(key[0]) for key in keys))
    struct.pack_into("<I", header, 0x7A, int(code_page[2:]))
    struct.pack_into("<I", header, 0x7E, lcid)
    return bytes(header) + bytes(lists) + bytes(nodes)


def directory_of(out):
    """Where the directory of a compiled file starts, its chunks' size, the
    density of their quick references and the number of chunks."""
    if out[:4] != b"ITSF" or struct.unpack_from("<I", out, 4)[0] != 3:
        raise Failure("the file is no compiled help file of version 3")
    directory = struct.unpack_from("<Q", out, 0x48)[0]
    if out[directory:directory + 4] != b"ITSP":
        raise Failure("the directory is missing")
    chunk_size, density = struct.unpack_from("<II", out, directory + 0x10)
    chunks = struct.unpack_from("<I", out, directory + 0x2C)[0]
    if not chunk_size or directory + 0x54 + chunks * chunk_size > len(out):
        raise Failure("the directory runs past the file's end")
    return directory, chunk_size, density, chunks


# Where the directory's header names its first and last listing chunk.
FIRST_LISTING = 0x20


def listing_mended(container):
    """The container with its directory's header naming the first and the
    last of its listing chunks. Where the directory takes more than one
    chunk, chmcmd names chunk 1 the first listing chunk, though chunk 0 is
    (it names no chunk before it, and the index chunk leads to it): a
    reader that lists the files from the chunk the header names, as
    chmlib's enumeration does, misses every file of chunk 0, while a look-up
    by name, which goes through the index, finds them. The chunks' own
    chain is followed from the one that names no chunk before it; a chain
    that does not pass through every listing chunk once is left as it is."""
    out = bytearray(container)
    directory, chunk_size, _, chunks = directory_of(out)
    links = {}
    for number in range(chunks):
        chunk = directory + 0x54 + number * chunk_size
        if out[chunk:chunk + 4] == b"PMGL":
            links[number] = struct.unpack_from("<ii", out, chunk + 0x0C)
    heads = [number for number, (before, _) in links.items() if before == -1]
    if len(heads) != 1:
        raise Failure("%d of the directory's listing chunks name no chunk before them" % len(heads))
    chain = [heads[0]]
    while links[chain[-1]][1] != -1 and len(chain) <= len(links):
        following = links[chain[-1]][1]
        if following not in links or links[following][0] != chain[-1]:
            raise Failure("listing chunk %d names chunk %d after it, which is not its next" % (chain[-1], following))
        chain.append(following)
    if sorted(chain) != sorted(links):
        raise Failure("the chain of listing chunks passes %d of %d" % (len(set(chain)), len(links)))
    struct.pack_into("<ii", out, directory + FIRST_LISTING, chain[0], chain[-1])
    return bytes(out)


def store_uncompressed(container, name, data):
    """The container with data appended to section 0 at its end and the
    directory entry of name naming it there."""
    out = bytearray(container)
    directory, chunk_size, density, chunks = directory_of(out)
    content = struct.unpack_from("<Q", out, 0x58)[0]
    offset = len(out) - content
    for number in range(chunks):
        chunk = directory + 0x54 + number * chunk_size
        if out[chunk:chunk + 4] != b"PMGL":
            continue
        free = struct.unpack_from("<I", out, chunk + 4)[0]
        at, end = chunk + 0x14, chunk + chunk_size - free
        entries = []
        found = False
        while at < end:
            length, at = decint(out, at)
            entry_name = bytes(out[at:at + length])
            at += length
            section, at = decint(out, at)
            start, at = decint(out, at)
            size, at = decint(out, at)
            if entry_name == name:
                section, start, size, found = 0, offset, len(data), True
            entries.append((entry_name, section, start, size))
        if not found:
            continue
        listed = bytearray()
        starts = []
        for entry_name, section, start, size in entries:
            starts.append(0x14 + len(listed))
            listed += encint(len(entry_name)) + entry_name + encint(section) + encint(start) + encint(size)
        step = 1 + (1 << density)
        quick = b"".join(struct.pack("<H", starts[k]) for k in reversed(range(step, len(starts), step)))
        tail = quick + struct.pack("<H", len(entries))
        if 0x14 + len(listed) + len(tail) > chunk_size:
            raise Failure("the directory chunk naming %s has no room" % name.decode())
        rewritten = bytearray(out[chunk:chunk + 0x14]) + listed
        rewritten += bytes(chunk_size - len(rewritten) - len(tail)) + tail
        struct.pack_into("<I", rewritten, 4, chunk_size - 0x14 - len(listed))
        out[chunk:chunk + chunk_size] = rewritten
        out += data
        struct.pack_into("<Q", out, struct.unpack_from("<Q", out, 0x38)[0] + 8, len(out))
        return bytes(out)
    raise Failure("the directory names no %s" % name.decode())


def page_name(url, code_page):
    """A page's name as the project names it: in UTF-8, or in the help's
    code page where the compiler was given that."""
    try:
        return url.decode("utf-8")
    except UnicodeDecodeError:
        return url.decode(code_page, "replace")


def report_unsearchable(page, words, lcid, code_page):
    """The author hears of every page whose words the search cannot find,
    with a few of them: such a page is in a language the help's code page
    does not hold."""
    shown = ", ".join('"%s"' % word for word in words[:3])
    print("Warning: %d words of %s cannot be found by the full-text search (%s%s): their letters are "
          "not in code page %s of the help's language (%#x); build the pages of each language into "
          "a compiled help of its own" % (len(words), page, shown, ", ..." if len(words) > 3 else "",
                                          code_page[2:], lcid))


def compiled_file(project):
    """The compiled file the project names, and whether it has a full-text
    search; None without a name."""
    text = open(project, "rb").read().decode("latin-1")
    options = dict(
        (k.strip().lower(), v.strip()) for k, v in re.findall(r"(?m)^([^=\r\n\[]+)=([^\r\n]*)", text))
    name = options.get("compiled file")
    if not name:
        return None, False
    path = os.path.join(os.path.dirname(os.path.abspath(project)), name.replace("\\", "/"))
    return path, options.get("full-text search", "").lower() in ("yes", "1")


def system_with_header(system, header):
    """#SYSTEM with its copy of #IDXHDR (record 13) made the new one."""
    out = bytearray(system)
    at = 4
    while at + 4 <= len(out):
        code, size = struct.unpack_from("<HH", out, at)
        if code == 13 and size == len(header):
            out[at + 4:at + 4 + size] = header
        at += 4 + size
    return bytes(out)


def indexed_pages(help_file, urls, numbers):
    """Each page's words under its topic number, each page read once:
    {topic: (words, title words)}, and {topic: the page's stored name}."""
    pages, names, seen = {}, {}, set()
    for topic, url in enumerate(urls):
        if not url.lower().endswith((b".htm", b".html")) or b"::" in url or same_page(url) in seen:
            continue
        seen.add(same_page(url))
        data = help_file.read(b"/" + url.lstrip(b"/"))
        if data:
            pages[numbers[topic]] = page_words(data)
            names[numbers[topic]] = url
    return pages, names


class Rewrite:
    """What the step writes into the compiled file ({stored name: bytes})
    and what it tells the author of."""

    def __init__(self):
        self.files = {}
        self.indexed = None  # the number of pages indexed, None without a new index
        self.lcid = 0
        self.code_page = None
        self.unsearchable = {}  # {topic: [words]}
        self.names = {}  # {topic: the page's stored name}


def planned_rewrite(path, searchable, single):
    """The files to write again: with single, the topic list with each page
    once and the files that name topics by number; with searchable, the
    full-text index."""
    help_file = Help(path)
    plan = Rewrite()
    try:
        if not searchable and help_file.read(b"/#TOPICS") is None:
            # Without contents, index or search chmcmd lists no topics:
            # there is nothing to renumber.
            return plan
        urls, topics, table = topic_urls(help_file)
        if single:
            try:
                plan.files = single_topic_files(help_file, urls, topics, table)
            except (Failure, struct.error) as problem:
                print("Note: the topic list keeps pages chmcmd listed more than once: %s" % problem)
        if b"/#IDXHDR" in plan.files:
            plan.files[b"/#SYSTEM"] = system_with_header(help_file.read(b"/#SYSTEM") or b"", plan.files[b"/#IDXHDR"])
        numbers = renumbering(urls) if plan.files else list(range(len(urls)))
        plan.lcid = language(help_file)
        plan.code_page = code_page_of(plan.lcid)
        chmcmd_index = help_file.read(b"/$FIftiMain") if searchable else None
        if chmcmd_index is not None and not plan.code_page:
            print("Note: the full-text search keeps chmcmd's index: language %#x has no Windows code page" %
                  plan.lcid)
        elif chmcmd_index is not None:
            pages, plan.names = indexed_pages(help_file, urls, numbers)
            if pages:
                plan.files[b"/$FIftiMain"] = full_text_index(pages, plan.lcid, plan.code_page, chmcmd_index,
                                                             plan.unsearchable)
                plan.indexed = len(pages)
        if chmcmd_index is not None and plan.indexed is None:
            # chmcmd's index names its own topic numbers: they stay as they are.
            plan.files = {}
    finally:
        help_file.close()
    return plan


def stored(path, files):
    """The compiled file's bytes with files stored in it."""
    container = open(path, "rb").read()
    for name, data in files.items():
        container = store_uncompressed(container, name, data)
    return container


def main(project):
    path, searchable = compiled_file(project)
    if not path or not os.path.exists(path):
        return 0
    plan = planned_rewrite(path, searchable, True)
    try:
        container = stored(path, plan.files)
    except Failure as problem:
        # A directory with no room for the topic files' new entries: the
        # index alone is written, under chmcmd's topic numbers.
        if set(plan.files) <= {b"/$FIftiMain"}:
            raise
        print("Note: the topic list keeps pages chmcmd listed more than once: %s" % problem)
        plan = planned_rewrite(path, searchable, False)
        container = stored(path, plan.files)
    try:
        mended = listing_mended(container)
    except (Failure, struct.error) as problem:
        print("Note: the compiled file's directory is kept as chmcmd wrote it: %s" % problem)
        mended = container
    if not plan.files and mended == container:
        return 0
    container = mended
    for topic in sorted(plan.unsearchable):
        report_unsearchable(page_name(plan.names[topic], plan.code_page), plan.unsearchable[topic], plan.lcid,
                            plan.code_page)
    part = path + ".part"
    with open(part, "wb") as out:
        out.write(container)
    os.replace(part, path)
    if plan.indexed is not None:
        code_page = plan.code_page
        print("Full-text search: %d pages indexed in code page %s" % (plan.indexed, code_page[2:]))
        if code_page != "cp1252":
            print(VIEWERS_NOTE % (code_page[2:], " " + UNSPACED_NOTE if code_page in UNSPACED_CODE_PAGES else ""))
    return 0


if __name__ == "__main__":
    # The compiler library reads the log in UTF-8, whatever the locale.
    sys.stdout.reconfigure(encoding="utf-8")
    try:
        sys.exit(main(sys.argv[1]))
    except (Failure, OSError, struct.error, ValueError) as problem:
        print("Error: the full-text search could not be written: %s" % problem)
        sys.exit(1)
