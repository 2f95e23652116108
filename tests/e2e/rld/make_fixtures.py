#!/usr/bin/env python3
"""Makes the fixtures and golden files of the RLD e2e tests byte by byte, without the program.

project/rldtest.rpj is a project file (magic, settings version 2, node records version 101)
with these scenes on its scene chart, in this order:
  開始   the scene chart's start node, leading to 序章
  序章   start → CMD_DEFLIB 3,5 → CMD_WAIT 500 (two arrows: the second one, to CMD_WAIT 9, is
         never written) → an invalid CMD_WAIT 7 → a message group of 太郎@4.120 and 先生@6.-1 →
         CMD_CHANGESCENARIO 終章
  終章   only its start node
  ループ  start → CMD_WAIT 1 → a group of 太郎@4.-1 → CMD_WAIT 2 → back to CMD_WAIT 1
  a:b    a name that cannot name a file
  序章   a link scene
project/project/settings/def.characters.txt registers 予約A, 記述, 予約B, 太郎 (4, voiced) and
先生 (6); project/game/rld/ループ.rld is an old file that a refused export must keep.

badname/badname.rpj has a first scene whose caption is no CP932 text ("テ" and a lone lead
byte 0x81), which 序章 moves to, then 終章; badname/game/rld/start.rld is an old file that must
be kept, as the start file cannot lead to a scene without a file.

expected/ holds the RLD files the export must write, made here from the file layout alone,
and the listings and reports the commands must print.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
PROJECT = os.path.join(HERE, "project")
EXPECTED = os.path.join(HERE, "expected")


def cp932(text):
    return text.encode("cp932")


def i32(*values):
    return b"".join(struct.pack("<i", v) for v in values)


def u32(*values):
    return b"".join(struct.pack("<I", v) for v in values)


def string(data):
    return u32(len(data) + 1) + data + b"\0"


# --- the project file ----------------------------------------------------------------------

ROOT, SCENE, COMMAND, ARROW = 1, 2, 4, 8
HAS_CHILDREN, MULTI, LINK, START, INVALID = 0x100, 0x200, 0x400, 0x800, 0x2000


class Node:
    def __init__(self, tree, kind, parent, caption=b"", line=b""):
        self.id = len(tree.nodes)
        tree.nodes.append(self)
        self.kind, self.parent, self.caption, self.line = kind, parent, caption, line
        self.inputs, self.outputs, self.children = [], [], []
        self.sub_id = 0
        self.gen_id = 1
        if parent is not None:
            if kind & 0xFF != ARROW:
                self.sub_id = parent.gen_id
                parent.gen_id += 1
            parent.children.append(self)
            parent.kind |= HAS_CHILDREN


class Tree:
    def __init__(self):
        self.nodes = []
        self.root = Node(self, ROOT | HAS_CHILDREN, None, b"ROOT")

    def connect(self, source, target):
        arrow = Node(self, ARROW, source.parent)
        arrow.inputs, arrow.outputs = [source], [target]
        source.outputs.append(arrow)
        target.inputs.append(arrow)

    def chain(self, *nodes):
        for a, b in zip(nodes, nodes[1:]):
            self.connect(a, b)

    def scene(self, caption, kind=0):
        return Node(self, SCENE | kind, self.root, cp932(caption))

    def start(self, parent):
        return Node(self, (SCENE if parent is self.root else COMMAND) | START, parent, cp932("開始"))

    def command(self, parent, name, ident, aux, version, params, explain="", kind=0):
        flags = 0x04000000 | version << 20
        line = b"%s`%d`%d`%d,2,-1,0`0`" % (name.encode(), ident, aux, flags)
        line += cp932(params).replace(b"\n", b"\\n") + b"`" + cp932(explain) + b"\n"
        return Node(self, COMMAND | kind, parent, cp932(name), line)

    def record(self, node):
        rect = i32(16, 16 + 64 * node.id, 112, 64 + 64 * node.id)
        out = i32(101, node.id, node.sub_id) + u32(node.kind) + i32(0) + u32(0)
        out += i32(node.parent.id if node.parent else -1) + rect * 3
        out += string(node.caption) + string(b"") + string(b"") + i32(node.gen_id)
        out += string(node.line)
        for ids in (node.inputs, node.outputs, [], node.children):
            out += u32(len(ids)) + i32(*[n.id for n in ids])
        return out

    def block(self):
        out = i32(self.root.id, len(self.nodes)) + u32(len(self.nodes))
        return out + b"".join(self.record(n) for n in self.nodes)


def settings():
    out = i32(2)
    for text in (b"rldtest", b"C:\\games\\rldtest\\", b"rldtest.rpj", b"", b"", b"", b"", b""):
        out += string(text)
    out += i32(800, 600, 0, 0, 0, 0)                                   # sizes
    out += i32(1000, 100, 100, 10, 1, 1, 10, 100, 20000, 1000, 100, 100)  # counts
    out += u32(0x00DA0000) + string(b".ymg") + u32(256) + i32(*([0] * 256))
    out += i32(4, 500, 5000, 8, 0, -1, -1, -1, -1)
    return out


def project():
    t = Tree()
    start_scene = t.start(t.root)
    prologue = t.scene("序章")
    epilogue = t.scene("終章")
    looping = t.scene("ループ")
    bad_name = t.scene("a:b")
    t.scene("序章", LINK)
    t.connect(start_scene, prologue)
    t.connect(prologue, epilogue)

    s = t.start(prologue)
    libraries = t.command(prologue, "CMD_DEFLIB", -1, 0, 0, "3,-1,5,-1,-1,-1,-1,-1")
    wait = t.command(prologue, "CMD_WAIT", 500, 0, 0, "", kind=MULTI)
    hidden = t.command(prologue, "CMD_WAIT", 7, 0, 0, "", kind=INVALID)
    branch = t.command(prologue, "CMD_WAIT", 9, 0, 0, "")
    group = t.command(prologue, "CMD_MESSAGEGROUP", -1, 0, 0,
                      "2,太郎@4.120\nおはよう。\f先生@6.-1\nまたね。")
    change = t.command(prologue, "CMD_CHANGESCENARIO", -1, 2, 2, "終章,*,0", "終章 [ * ]")
    t.chain(s, libraries, wait, hidden, group, change)
    t.connect(wait, branch)

    t.start(epilogue)

    s = t.start(looping)
    first = t.command(looping, "CMD_WAIT", 1, 0, 0, "")
    t.chain(s, first, t.command(looping, "CMD_MESSAGEGROUP", -1, 0, 0, "1,太郎@4.-1\nループ中"),
            t.command(looping, "CMD_WAIT", 2, 0, 0, ""), first)

    t.chain(t.start(bad_name), t.command(bad_name, "CMD_WAIT", 3, 0, 0, ""))
    return b"2JPR" + settings() + t.block()


def badname_project():
    t = Tree()
    start_scene = t.start(t.root)
    broken = Node(t, SCENE, t.root, cp932("テ") + b"\x81")
    prologue = t.scene("序章")
    epilogue = t.scene("終章")
    t.connect(start_scene, broken)
    t.connect(prologue, broken)
    t.chain(t.start(broken), t.command(broken, "CMD_WAIT", 3, 0, 0, ""))
    change = t.command(prologue, "CMD_CHANGESCENARIO", -1, 2, 2, "X,*,0")
    change.line = change.line.replace(b"`X,", b"`" + broken.caption + b",")
    t.chain(t.start(prologue), t.command(prologue, "CMD_WAIT", 4, 0, 0, ""), change)
    t.start(epilogue)
    return b"2JPR" + settings() + t.block()


# --- the expected RLD files, from the layout alone ------------------------------------------

def rld(records, libraries=b"", library_count=0):
    body = b"".join(records)
    head = u32(0x524C4400, 3, 272, len(records), library_count)
    return head + libraries + b"\0" * (256 - len(libraries)) + body


def record(code, variant, integers=(), strings=()):
    out = u32(code | len(integers) << 16 | len(strings) << 24 | variant << 28) + i32(*integers)
    return out + b"".join(s + b"\0" for s in strings)


BLOCK = record(5, 1, (), (b"1,16777216,-1,*,*",))


def message(character, message_id, call_name, body):
    return record(28, 3, (character, message_id, 1, 1, 0, 0, 0, 1073750562, -1, -1, 0, 150, -1),
                  (cp932(call_name), cp932(body)))


def write(folder, name, data):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def main():
    write(PROJECT, "rldtest.rpj", project())
    write(os.path.join(PROJECT, "project", "settings"), "def.characters.txt",
          cp932("0\t0\t予約A\t\r\n1\t0\t記述\t\r\n2\t0\t予約B\t\r\n4\t1\t太郎\t\r\n6\t0\t先生\t\r\n"))
    write(os.path.join(PROJECT, "game", "rld"), "ループ.rld", b"an old scenario file\n")
    write(os.path.join(HERE, "badname"), "badname.rpj", badname_project())
    write(os.path.join(HERE, "badname", "game", "rld"), "start.rld", b"an old start file\n")

    write(EXPECTED, "序章.rld", rld([
        BLOCK,
        record(13, 0, (500,)),
        message(4, 120, "太郎", "おはよう。"),
        message(6, -1, "先生", "またね。"),
        record(17, 2, (), (cp932("終章,*,0"),)),
    ], b"3,5", 2))
    write(EXPECTED, "終章.rld", rld([BLOCK]))
    characters = [(0, 0, "予約A"), (1, 0, "記述"), (2, 0, "予約B"), (4, 1, "太郎"), (6, 0, "先生")]
    write(EXPECTED, "defChara.rld", rld([BLOCK] + [
        record(48, 0, (), (cp932("%d,0,%d,%s,,,,,,,,,," % c),)) for c in characters]))
    write(EXPECTED, "start.rld", rld([BLOCK, record(17, 2, (), (cp932("序章,*,0"),))]))

    write(EXPECTED, "export.txt", (
        "game\\rld\\序章.rld: 5 records\n"
        "game\\rld\\終章.rld: 1 record\n"
        "game\\rld\\defChara.rld: 6 records\n"
        "game\\rld\\start.rld: 2 records\n").encode("utf-8"))
    write(EXPECTED, "export_badname.txt", (
        "game\\rld\\序章.rld: 3 records\n"
        "game\\rld\\終章.rld: 1 record\n"
        "game\\rld\\defChara.rld: 4 records\n").encode("utf-8"))
    write(EXPECTED, "export_scene.txt", (
        "game\\rld\\終章.rld: 1 record\n"
        "game\\rld\\defChara.rld: 6 records\n"
        "game\\rld\\start.rld: 2 records\n").encode("utf-8"))
    message_fields = "1 1 0 0 0 1073750562 -1 -1 0 150 -1"
    write(EXPECTED, "listing.txt", (
        "magic: 0x524C4400\nversion: 3\nrecords: 5\nlibraries: 2 [3,5]\n"
        "0\t5\tCMD_BLOCK\t1\t\t\"1,16777216,-1,*,*\"\n"
        "1\t13\tCMD_WAIT\t0\t500\t\n"
        "2\t28\tCMD_MESSAGE\t3\t4 120 " + message_fields + "\t\"太郎\" \"おはよう。\"\n"
        "3\t28\tCMD_MESSAGE\t3\t6 -1 " + message_fields + "\t\"先生\" \"またね。\"\n"
        "4\t17\tCMD_CHANGESCENARIO\t2\t\t\"終章,*,0\"\n").encode("utf-8"))
    write(EXPECTED, "listing_renumbered.txt", (
        "magic: 0x524C4400\nversion: 3\nrecords: 5\nlibraries: 2 [3,5]\n"
        "0\t5\tCMD_BLOCK\t1\t\t\"1,16777216,-1,*,*\"\n"
        "1\t13\tCMD_WAIT\t0\t500\t\n"
        "2\t28\tCMD_MESSAGE\t3\t4 1 " + message_fields + "\t\"太郎\" \"おはよう。\"\n"
        "3\t28\tCMD_MESSAGE\t3\t6 2 " + message_fields + "\t\"先生\" \"またね。\"\n"
        "4\t17\tCMD_CHANGESCENARIO\t2\t\t\"終章,*,0\"\n").encode("utf-8"))
    separator = "-" * 53 + "\n"
    write(EXPECTED, "msgid_check.txt", (
        "000001 : 000001   [ 太郎 ]\n000000 : 000001   [ 先生 ]\n" + separator +
        "000001 : 000002   [ TOTAL ]\n\n"
        "利用されているメッセージ数：3\n次に利用されるメッセージID：121\n"
        "利用可能な最大メッセージID：19999\n").encode("utf-8"))
    write(EXPECTED, "msgid_assigned.txt", (
        "000002 : 000000   [ 太郎 ]\n000001 : 000000   [ 先生 ]\n" + separator +
        "000003 : 000000   [ TOTAL ]\n\n"
        "利用されているメッセージ数：3\n次に利用されるメッセージID：123\n"
        "利用可能な最大メッセージID：19999\n").encode("utf-8"))
    # A file that breaks off inside its last record.
    write(EXPECTED, "truncated.rld", rld([BLOCK, record(13, 0, (500,))])[:-3])


if __name__ == "__main__":
    main()
