#!/usr/bin/env python3
"""Makes the fixture of the check e2e tests byte by byte, without the program.

check.rpj holds a scene chart 開始 → 序章 → 循環 → 平穏 → 終了 and an unconnected scene 孤島.
序章's chart plays a sound on channel 1 that is never stopped, plays and stops one on channel 2,
and has a wait that nothing connects; 循環's chart loops back to its first wait; 平穏's chart is
clean. The golden outputs beside it were written by hand from these charts.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

NODE_ROOT, NODE_SCENE, NODE_COMMAND, NODE_ARROW = 1, 2, 4, 8
HAS_CHILDREN, START = 0x100, 0x800
TEXT_NUMBERS = 0x04000000  # the record carries textVersion, reserved1, reserved2


def cp932(text):
    return text.encode("cp932")


def string(data):
    return struct.pack("<I", len(data) + 1) + data + b"\0"


def ids(values):
    return struct.pack("<I", len(values)) + b"".join(struct.pack("<i", v) for v in values)


class Node:
    def __init__(self, node_id, kind, parent, sub_id=0, caption="", command=b""):
        self.id, self.kind, self.parent, self.sub_id = node_id, kind, parent, sub_id
        self.caption, self.command = cp932(caption), command
        self.inputs, self.outputs, self.children = [], [], []
        self.gen_id = 1

    def record(self):
        rect = struct.pack("<4i", 16, 16, 112, 64)
        out = struct.pack("<7i", 101, self.id, self.sub_id, self.kind, 0, 0,
                          self.parent.id if self.parent else -1)
        out += rect + struct.pack("<8i", 0, 0, 0, 0, 0, 0, 0, 0)
        out += string(self.caption) + string(b"") + string(b"")
        out += struct.pack("<i", self.gen_id) + string(self.command)
        out += ids(self.inputs) + ids(self.outputs) + ids([]) + ids(self.children)
        return out


def command(name, params, explain="", aux=0, version=0):
    flags = TEXT_NUMBERS | (version << 20)
    return cp932("%s`-1`%d`%d,2,-1,0`0`%s`%s\n" % (name, aux, flags, params, explain))


class Project:
    def __init__(self):
        self.nodes = []
        self.root = self.add(NODE_ROOT | HAS_CHILDREN, None, caption="ROOT")

    def add(self, kind, parent, caption="", command=b""):
        sub_id = 0
        if parent is not None:
            if kind & 0xFF != NODE_ARROW:
                sub_id = parent.gen_id
                parent.gen_id += 1
            parent.children.append(len(self.nodes))
            parent.kind |= HAS_CHILDREN
        node = Node(len(self.nodes), kind, parent, sub_id, caption, command)
        self.nodes.append(node)
        return node

    def connect(self, source, target):
        arrow = self.add(NODE_ARROW, source.parent)
        arrow.inputs, arrow.outputs = [source.id], [target.id]
        source.outputs.append(arrow.id)
        target.inputs.append(arrow.id)

    def chain(self, *nodes):
        for a, b in zip(nodes, nodes[1:]):
            self.connect(a, b)

    def scene(self, caption):
        return self.add(NODE_SCENE, self.root, caption)

    def start(self, scene):
        return self.add(NODE_COMMAND | START, scene, "開始")

    def wait(self, scene, time):
        return self.add(NODE_COMMAND, scene, "ウェイト", command("CMD_WAIT", time))

    def move(self, scene, target):
        return self.add(NODE_COMMAND, scene, "シーン移動",
                        command("CMD_CHANGESCENARIO", target + ",*,0", target + " [ * ]", 2, 2))

    def sound(self, scene, play, channel):
        name, caption = ("CMD_PLAYSOUND", "効果音再生") if play else ("CMD_STOPSOUND", "効果音停止")
        return self.add(NODE_COMMAND, scene, caption, command(name, "%d,0,0" % channel))

    def settings(self):
        out = b"2JPR" + struct.pack("<i", 2)
        for text in ("検査", "\\home\\writer\\検査\\", "検査.rpj", "", "", "", "", ""):
            out += string(cp932(text))
        out += struct.pack("<6i", 800, 600, 4, 40, 8, 0)
        out += struct.pack("<12i", 4096, 256, 4096, 225, 25, 1, 100, 256, 20000, 1000, 100, 400)
        out += struct.pack("<I", 0x00DA0000) + string(b".ymg")
        out += struct.pack("<I", 256) + struct.pack("<256i", *([1] * 256))
        out += struct.pack("<9i", 8, 200, 5000, 8, 0, -1, -1, -1, -1)
        return out

    def bytes(self):
        out = self.settings() + struct.pack("<iiI", 0, len(self.nodes), len(self.nodes))
        return out + b"".join(node.record() for node in self.nodes)


def main():
    p = Project()
    start = p.add(NODE_SCENE | START, p.root, "開始")
    prologue, loop, calm, end = (p.scene(c) for c in ("序章", "循環", "平穏", "終了"))
    p.scene("孤島")
    p.chain(start, prologue, loop, calm, end)

    s = p.start(prologue)
    first = p.sound(prologue, True, 1)
    pause = p.wait(prologue, "100")
    second = p.sound(prologue, True, 2)
    stop = p.sound(prologue, False, 2)
    leave = p.move(prologue, "循環")
    p.wait(prologue, "200")
    p.chain(s, first, pause, second, stop, leave)

    s = p.start(loop)
    a, b = p.wait(loop, "100"), p.wait(loop, "200")
    p.chain(s, a, b, a)

    s = p.start(calm)
    p.chain(s, p.wait(calm, "100"), p.move(calm, "終了"))

    with open(os.path.join(HERE, "check.rpj"), "wb") as out:
        out.write(p.bytes())


if __name__ == "__main__":
    main()
