#!/usr/bin/env python3
"""Writes the text files every new game receives (data/res/init), in CP932 with CR LF line ends.

The texts are kept here in UTF-8; run this script after changing them. The two scenarios of
rld/ are written by the make_init_rld program (beside this script), with the system's own RLD
writer, and the transition masks with default/def.mask.txt by make_init_masks. The runtime
player and its libraries are not part of this system and are not here: the creation list
copies them when an installation holds them.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))

CONFIGURATION = """\
; yumerun.configuration: ゲームの実行時設定
; [setting] のキーと [exec] の entry は、エディタがプロジェクトの設定から書き換えます。
; それ以外の行はランタイムプレーヤーのもので、エディタはそのまま残します。
[setting]
CLASS=
TITLE=
EUDC=
W_VIEW=800
H_VIEW=600
N_REG=4096
N_STRREG=256
N_SYSREG=4096
N_LOCREG=100
N_USAVE=225
N_ASAVE=25
N_QSAVE=1
N_CG=1000
N_MESSAGE=20000
N_SCENE=400
N_SOUND=100
VOICE=0, 1
CHARACTERS=38

[exec]
"""

README = """\
このフォルダについて
====================

このフォルダ (game) は、ゆめつぐで作成したゲームの実行用フォルダです。
rld フォルダにはシナリオ、res フォルダには画像・音楽・効果音・音声が入ります。
yumerun.configuration はゲームの実行時設定で、エディタがプロジェクトの設定から
書き換えます。

ゲームを実行するには、ランタイムプレーヤー yumerun.exe とそのライブラリが必要です。
これらはエディタとは別に提供されるもので、このフォルダには含まれていない場合があります。

配付の前に、この文書をゲームの説明に書き換えて下さい。


利用しているライブラリとライセンス
==================================

ゲームとその制作環境は、次のライブラリを利用しています。各ライブラリの著作権は
それぞれの作者にあり、それぞれのライセンスに従って利用しています。

- libogg, libvorbis (Ogg Vorbis の音声の再生)
  Copyright (c) 1994-2020 Xiph.Org Foundation
  BSD 3 条項ライセンス。全文は「OGGVORBIS COPYING」にあります。

- libpng (PNG 画像の読み込み)
  Copyright (c) 1995-2022 The PNG Reference Library Authors
  libpng ライセンス (PNG Reference Library License version 2)。

- zlib (データの伸張)
  Copyright (c) 1995-2022 Jean-loup Gailly and Mark Adler
  zlib ライセンス。

- mpg123 (MP3 の音声の再生)
  Copyright (c) 1995-2021 the mpg123 project
  GNU Lesser General Public License version 2.1 (LGPL 2.1)。
  mpg123 は共有ライブラリとして利用しており、差し替えることができます。
  ソースコードは https://www.mpg123.de/ から入手できます。

各ライセンスの全文は、それぞれのライブラリの配付物に含まれています。
"""

OGGVORBIS_COPYING = """\
libogg and libvorbis

Copyright (c) 1994-2020, Xiph.Org Foundation
Copyright (c) 2002-2020, Xiph.org Foundation

Redistribution and use in source and binary forms, with or without
modification, are permitted provided that the following conditions
are met:

- Redistributions of source code must retain the above copyright
notice, this list of conditions and the following disclaimer.

- Redistributions in binary form must reproduce the above copyright
notice, this list of conditions and the following disclaimer in the
documentation and/or other materials provided with the distribution.

- Neither the name of the Xiph.org Foundation nor the names of its
contributors may be used to endorse or promote products derived from
this software without specific prior written permission.

THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS
``AS IS'' AND ANY EXPRESS OR IMPLIED WARRANTIES, INCLUDING, BUT NOT
LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND FITNESS FOR
A PARTICULAR PURPOSE ARE DISCLAIMED.  IN NO EVENT SHALL THE FOUNDATION
OR CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL,
SPECIAL, EXEMPLARY, OR CONSEQUENTIAL DAMAGES (INCLUDING, BUT NOT
LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,
DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY
THEORY OF LIABILITY, WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT
(INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY WAY OUT OF THE USE
OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.
"""

TITLE_LAYOUT = """\
; title.rnf: タイトル画面のレイアウト
; hint.layer はエディタが選択肢を探す層、hint.item.N は「番号,表示名」です。
; 項目の動作は layer.層.item.番号.action に書き、51 はシーンへ進む選択肢です。
; 番号はタイトル画面が選ばれた選択肢として返す値で、1 から 299 までを使います。
hint.layer=0
hint.item.0=1,最初から始める
hint.item.1=2,ゲームを終了する
layer.0.item.1.action=51
layer.0.item.2.action=51
"""

COMMON_FILES = """\
; common.files.txt: リリースの際、シナリオが使うリソースのほかにゲームへコピーするファイル
; ゲームフォルダ (game) からの相対パスで 1 行に 1 つ書きます。「;」で始まる行は解説です。
yumerun.exe
yumerun.configuration
encwav.exe
staylib.dll
core00.dll
msvcp80.dll
msvcr80.dll
ogg.dll
vorbis.dll
Microsoft.VC80.CRT.manifest
rld\\layouter.rld
rld\\終了.rld
rld\\start.rld
rld\\defChara.rld
doc\\readme.txt
doc\\OGGVORBIS COPYING
"""

FILES = {
    "yumerun.configuration": CONFIGURATION,
    os.path.join("doc", "readme.txt"): README,
    os.path.join("doc", "OGGVORBIS COPYING"): OGGVORBIS_COPYING,
    os.path.join("default", "common.files.txt"): COMMON_FILES,
    os.path.join("res", "c", "title.rnf"): TITLE_LAYOUT,
}


def main():
    for name, text in FILES.items():
        path = os.path.join(HERE, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as out:
            out.write(text.replace("\n", "\r\n").encode("cp932"))


if __name__ == "__main__":
    main()
