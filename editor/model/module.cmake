# The editor shell's CP932 texts, generated from data/texts/shell_texts.txt.
yumetsu_embed_texts(${target} texts/shell_texts.txt shell_texts.h shell_texts)
# The project settings dialog's items and messages, from data/texts/project_settings_texts.txt.
yumetsu_embed_texts(${target} texts/project_settings_texts.txt project_settings_texts.h
                    project_settings_texts)
# The main menu's labels, generated from data/texts/menu_texts.txt.
yumetsu_embed_texts(${target} texts/menu_texts.txt menu_texts.h menu_texts)
