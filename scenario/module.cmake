# The command catalog, generated from data/commands.tsv.
yumetsu_embed_table(embed_commands ${target} commands.tsv command_table.h command_table)
# The scenario model's CP932 texts (node information, opening and saving projects).
yumetsu_embed_texts(${target} texts/scenario_texts.txt scenario_texts.h scenario_texts)
