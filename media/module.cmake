# Media's CP932 texts, generated from data/texts/media_texts.txt.
yumetsu_embed_texts(${target} texts/media_texts.txt media_texts.h media_texts)
# PNG pictures are read and written through libpng (which brings zlib).
find_package(PNG REQUIRED)
target_link_libraries(${target} PUBLIC PNG::PNG)
# Text layout: CP932 texts, and glyphs from FreeType found through fontconfig.
yumetsu_embed_texts(${target} texts/text_texts.txt text_texts.h text_texts)
find_package(Freetype REQUIRED)
find_package(Fontconfig REQUIRED)
target_link_libraries(${target} PUBLIC Freetype::Freetype Fontconfig::Fontconfig)
