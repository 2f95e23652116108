# The editor shell's CP932 texts, generated from data/texts/shell_texts.txt.
yumetsu_embed_texts(${target} texts/shell_texts.txt shell_texts.h shell_texts)
