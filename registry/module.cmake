# The registries' CP932 texts, generated from data/texts/registry_texts.txt.
yumetsu_embed_texts(${target} texts/registry_texts.txt registry_texts.h registry_texts)
