#!/usr/bin/env python3
"""Writes the fixture folders of the patchFiles e2e tests: for each case a patch folder (with
its CP932 "patchFiles.dat"), an install folder, sometimes a folder beside them that the script
must not reach, and the golden files: standard output, standard error and the resulting
tree. The golden texts are written here from the documented texts, not taken from the
program. "{work}" stands for the scratch folder the test copies the case into. Run it in this
folder; the files it writes are kept in the repository."""

import os
import shutil
import stat


def write(path, data):
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def case(name, script, files, stdout, stderr, tree):
    """script: the text of patchFiles.dat (written CP932 with CRLF); files: relative path ->
    content under the case folder; tree: the expected listing (see run_case.cmake)."""
    shutil.rmtree(name, ignore_errors=True)
    if script is not None:
        write(f"{name}/patch/patchFiles.dat", script.replace("\n", "\r\n").encode("cp932"))
    for path, content in files.items():
        write(f"{name}/{path}", content)
        if path.endswith(".sh"):
            os.chmod(f"{name}/{path}", 0o755)
    write(f"{name}/stdout.txt", stdout)
    write(f"{name}/stderr.txt", stderr)
    write(f"{name}/tree.txt", tree)


# Format 100 with the install folder chosen through --install-dir (type 4 without the check
# file in the start folder), a backup counter that skips a taken name, a version store.
case("format100",
     "; format 100\nT=ゆめゲーム\nV=3\nU=4;ver.rnf;version\nI=4;game.exe;nowhere\nD\n"
     "new\\a.dll;a.dll;old\\a_%1.dll\nnew\\b.txt; data\\b.txt\n",
     {"patch/new/a.dll": "a-new\n", "patch/new/b.txt": "b-new\n",
      "install/game.exe": "game\n", "install/a.dll": "a-old\n",
      "install/old/a_00000000.dll": "a-older\n", "install/data/keep.txt": "keep\n",
      "install/ver.rnf": "version=2\n"},
     "ＯＫを押すと、ゆめゲームのアップデートを開始します。\n"
     "ゆめゲームをアップデートしています...\n"
     "{work}/install/a.dll\n"
     "{work}/install/data/b.txt\n"
     "ゆめゲームのアップデートを終了しました。\n"
     "ＯＫを押すと終了します。\n",
     "ゆめゲーム がインストールされているフォルダを指定して下さい。\n-> {work}/install/\n",
     "install/a.dll: a-new\n"
     "install/data/\n"
     "install/data/b.txt: b-new\n"
     "install/data/keep.txt: keep\n"
     "install/game.exe: game\n"
     "install/old/\n"
     "install/old/a_00000000.dll: a-older\n"
     "install/old/a_00000001.dll: a-old\n"
     "install/ver.rnf: version=3\n")

# A later format: every file operation, tabs and semicolons alike, an INI edit and an INI
# version store; the install folder is written relative to the working folder.
case("format101",
     "C=101\nT=Game\nV=12\nU=1;game.ini;Version;Number\nI=1;install\\\nD\n"
     "cb;backup_%1\\\n"
     "u\tnew\\a.dll\ta.dll\t%backup%a.dll\n"
     "d;old.txt;%backup%old.txt\n"
     "m;save\\slot1\n"
     "c;game.ini;%backup%game.ini\n"
     "i;game.ini;Screen,Mode,window\n"
     "r;readme.txt;readme_old.txt\n"
     "z;an;unknown;operation\n",
     {"patch/new/a.dll": "a-new\n",
      "install/a.dll": "a-old\n", "install/old.txt": "old\n", "install/readme.txt": "readme\n",
      "install/game.ini": "[Version]\r\nNumber=11\r\n[Screen]\r\nMode=full\r\n",
      "install/backup_00000000/earlier.txt": "earlier\n"},
     "ＯＫを押すと、Gameのアップデートを開始します。\n"
     "Gameをアップデートしています...\n"
     "CreateBackupFolder...\n"
     "{work}/patch/new/a.dll\n  ↓\ninstall/a.dll\n"
     "DELETE: install/old.txt\n"
     "MKDIR: install/save/slot1\n"
     "INI: install/game.ini\n  Screen,Mode,window\n"
     "RENAME: install/readme.txt\n"
     "Gameのアップデートを終了しました。\n"
     "ＯＫを押すと終了します。\n",
     "",
     "install/a.dll: a-new\n"
     "install/backup_00000000/\n"
     "install/backup_00000000/earlier.txt: earlier\n"
     "install/backup_00000001/\n"
     "install/backup_00000001/a.dll: a-old\n"
     "install/backup_00000001/game.ini: [Version]\r\nNumber=11\r\n[Screen]\r\nMode=full\r\n"
     "install/backup_00000001/old.txt: old\n"
     "install/game.ini: [Version]\r\nNumber=12\r\n[Screen]\r\nMode=window\r\n"
     "install/readme_old.txt: readme\n"
     "install/save/\n"
     "install/save/slot1/\n")

# The installed version equals the new one: refused with both numbers, nothing changes.
case("version_refused",
     "T=Game\nV=5\nU=4;ver.rnf;version\nI=1;install\\\nD\nnew.txt;new.txt\n",
     {"patch/new.txt": "new\n", "install/ver.rnf": "version=5\n"},
     "",
     "アップデートの中止\nすでに、より新しいバージョンがインストールされています。\n"
     " NowVer：5  ->  UpdateVer：5\nアップデートを中止します。\n",
     "install/ver.rnf: version=5\n")

# No script in the patch folder.
case("no_script", None,
     {"patch/readme.txt": "no script here\n", "install/a.txt": "a\n"},
     "",
     "patchFiles.dat がありません\n"
     "patchFiles.datが見付かりません。処理を中止します。patchFiles.exe の詳細は、上記解説サイトをご覧下さい。\n",
     "install/a.txt: a\n")

# Paths leaving the install folder are refused; the folder beside it stays as it was.
case("outside",
     "C=101\nT=Game\nI=1;install\\\nD\n"
     "u;a.txt;..\\outside\\victim.txt\n"
     "d;..\\outside\\victim.txt\n"
     "u;a.txt;ok.txt\n",
     {"patch/a.txt": "new\n", "outside/victim.txt": "victim\n", "install/keep.txt": "keep\n"},
     "ＯＫを押すと、Gameのアップデートを開始します。\n"
     "Gameをアップデートしています...\n"
     "{work}/patch/a.txt\n  ↓\ninstall/../outside/victim.txt\n"
     "  → フォルダの外を指すパスは使えません: ..\\outside\\victim.txt\n"
     "DELETE: install/../outside/victim.txt\n"
     "  → フォルダの外を指すパスは使えません: ..\\outside\\victim.txt\n"
     "{work}/patch/a.txt\n  ↓\ninstall/ok.txt\n"
     "アップデートに失敗したファイルがあります。\n"
     "Gameが起動している場合は、終了させてから再度アップデートして下さい。\n",
     "",
     "install/keep.txt: keep\n"
     "install/ok.txt: new\n"
     "outside/victim.txt: victim\n")

# "e" without --allow-exec: not started, the continue question is answered "no".
exec_script = "C=101\nT=Tool\nI=1;install\\\nD\ne;tool.sh;one \"two words\"\nm;after\n"
exec_files = {"patch/tool.sh": "#!/bin/sh\nprintf '%s|' \"$@\" > ran.txt\n", "install/keep.txt": "keep\n"}
case("exec_refused", exec_script, exec_files,
     "ＯＫを押すと、Toolのアップデートを開始します。\n"
     "Toolをアップデートしています...\n"
     "  → 実行は許可されていません: {work}/patch/tool.sh\n"
     "残りの処理を中止しました。\n"
     "アップデートに失敗したファイルがあります。\n"
     "Toolが起動している場合は、終了させてから再度アップデートして下さい。\n",
     "実行ファイルのエラー\n{work}/patch/tool.sh" "が起動できません。\n処理を継続しますか？\n-> いいえ\n",
     "install/keep.txt: keep\n")

# With --allow-exec the program starts (it writes its arguments into ran.txt) and the rest runs.
case("exec_allowed", exec_script, exec_files,
     "ＯＫを押すと、Toolのアップデートを開始します。\n"
     "Toolをアップデートしています...\n"
     "MKDIR: install/after\n"
     "Toolのアップデートを終了しました。\n"
     "ＯＫを押すと終了します。\n",
     "",
     "install/after/\n"
     "install/keep.txt: keep\n")
