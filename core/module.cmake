# Core's CP932 texts, generated from data/texts/core_texts.txt.
yumetsu_embed_texts(${target} texts/core_texts.txt core_texts.h core_texts)
# The message catalog, generated from data/messages.txt, and its own named texts.
yumetsu_embed_table(embed_messages ${target} messages.txt message_table.h message_table)
yumetsu_embed_texts(${target} texts/message_texts.txt message_texts.h message_texts)
yumetsu_embed_texts(${target} texts/file_texts.txt file_texts.h file_texts)
