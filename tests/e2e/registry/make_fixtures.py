#!/usr/bin/env python3
"""Makes the fixtures of the registry and message e2e tests byte by byte, without the program.

story.rpj is ../project/sample.rpj with its one message-group record replaced by a group of
three messages (the record's string is a uint32 byte count, length + 1, then the text and a
zero). project/settings/def.characters.txt is a character file in CP932 with a line whose id
lies outside the table. bare/story.rpj is the same project without a character file.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def cp932(text):
    return text.encode("cp932")


def record_line(params, explain):
    # Line feeds in params and explain of a message group are written as the two characters \n.
    return (b"CMD_MESSAGEGROUP`-1`0`69206016,2,-1,0`0`" + params.replace(b"\n", b"\\n") + b"`"
            + explain.replace(b"\n", b"\\n") + b"\n")


def main():
    sample = open(os.path.join(HERE, "..", "project", "sample.rpj"), "rb").read()
    start = sample.index(b"CMD_MESSAGEGROUP")
    (count,) = struct.unpack("<I", sample[start - 4:start])
    assert sample[start + count - 1] == 0
    params = cp932("3,花子@3.-1\nおはよう。\n今日は早いね。\f＋先生（太郎）@4.120\n表の道を行こう。"
                   "\f↓謎@-1.-1\n……")
    explain = cp932("[花子] おはよう。\n今日は早いね。\n　　‥‥‥1メッセージ省略\n[↓謎] ……")
    line = record_line(params, explain) + b"\0"
    story = sample[:start - 4] + struct.pack("<I", len(line)) + line + sample[start + count:]
    for folder in ("", "bare"):
        os.makedirs(os.path.join(HERE, folder), exist_ok=True)
        with open(os.path.join(HERE, folder, "story.rpj"), "wb") as out:
            out.write(story)

    settings = os.path.join(HERE, "project", "settings")
    os.makedirs(settings, exist_ok=True)
    with open(os.path.join(settings, "def.characters.txt"), "wb") as out:
        out.write(cp932("0\t0\t予約A\t\r\n1\t0\t記述\t\r\n2\t0\t予約B\t\r\n"
                        "3\t1\t花子\t元気な\\n女の子\r\n;4\t0\tコメント\t\r\n"
                        "4\t\t2\t太郎\t\r\n300\t0\t範囲外\t\r\n"))


if __name__ == "__main__":
    main()
