# Core's CP932 texts, generated from data/texts/core_texts.txt.
yumetsu_embed_texts(${target} texts/core_texts.txt core_texts.h core_texts)
