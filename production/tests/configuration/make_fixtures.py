#!/usr/bin/env python3
"""Makes the golden files of the runtime configuration tests byte by byte, without the program.

Each case is an input file (.in; absent for the case of a missing file) and the file expected
after the keys of a project named 夢 with the caption 夜明け and default settings (no voices,
characters up to id 2, user character count 40) were written with the start entry given by the
test. Texts are CP932; line ends are spelt out, so mixed ends stay mixed.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def cp932(text):
    return text.encode("cp932")


def keys():
    return [
        "CLASS=夢", "TITLE=夜明け", "EUDC=", "W_VIEW=800", "H_VIEW=600", "N_REG=4096",
        "N_STRREG=256", "N_SYSREG=4096", "N_LOCREG=100", "N_USAVE=225", "N_ASAVE=25",
        "N_QSAVE=1", "N_CG=1000", "N_MESSAGE=20000", "N_SCENE=400", "N_SOUND=100",
        "VOICE=0, 1", "CHARACTERS=38",
    ]


def crlf(lines):
    return "".join(line + "\r\n" for line in lines)


# The player's own file: foreign sections, keys and comments around ours, keys spelt in
# another case, blanks around "=", a key whose name ends in the byte 0x5C ("表"), and a last
# section with LF line ends.
FOREIGN_IN = (
    crlf(["; yumerun 設定ファイル", "[display]", "fullscreen=0", "; 画面モード",
          "[Setting]", "class = old", "; タイトルの説明", "TITLE=古いタイトル", "W_VIEW=640",
          "FONT=ＭＳ ゴシック", "N_SOUND=50", "", "[exec]", "entry=scene9", "debug=1", ""])
    + "[user]\n表=値\n; 終わり\n"
)

FOREIGN_START = (
    crlf(["; yumerun 設定ファイル", "[display]", "fullscreen=0", "; 画面モード",
          "[Setting]", "CLASS=夢", "; タイトルの説明", "TITLE=夜明け", "W_VIEW=800",
          "FONT=ＭＳ ゴシック", "N_SOUND=100", "EUDC=", "H_VIEW=600", "N_REG=4096",
          "N_STRREG=256", "N_SYSREG=4096", "N_LOCREG=100", "N_USAVE=225", "N_ASAVE=25",
          "N_QSAVE=1", "N_CG=1000", "N_MESSAGE=20000", "N_SCENE=400", "VOICE=0, 1",
          "CHARACTERS=38", "", "[exec]", "entry=start", "debug=1", ""])
    + "[user]\n表=値\n; 終わり\n"
)

# Without a start entry its line goes; the rest of [exec] stays.
FOREIGN_NO_ENTRY = FOREIGN_START.replace("entry=start\r\n", "")

# Neither section exists and the last line has no line end: both sections go to the end.
SECTIONS_IN = "[display]\r\nfullscreen=1"
SECTIONS_START = "[display]\r\nfullscreen=1\r\n" + crlf(["[setting]"] + keys() + ["[exec]", "entry=start"])

# A missing file is created with the two sections.
MISSING_START = crlf(["[setting]"] + keys() + ["[exec]", "entry=start"])
MISSING_NO_ENTRY = crlf(["[setting]"] + keys())

FILES = {
    "foreign.in": FOREIGN_IN,
    "foreign_start.expected": FOREIGN_START,
    "foreign_no_entry.expected": FOREIGN_NO_ENTRY,
    "sections.in": SECTIONS_IN,
    "sections_start.expected": SECTIONS_START,
    "missing_start.expected": MISSING_START,
    "missing_no_entry.expected": MISSING_NO_ENTRY,
}


def main():
    for name, text in FILES.items():
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(cp932(text))


if __name__ == "__main__":
    main()
