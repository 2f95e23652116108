# Game production's CP932 texts, generated from data/texts/production_texts.txt.
yumetsu_embed_texts(${target} texts/production_texts.txt production_texts.h production_texts)
