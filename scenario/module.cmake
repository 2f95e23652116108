# The command catalog, generated from data/commands.tsv.
yumetsu_embed_table(embed_commands ${target} commands.tsv command_table.h command_table)
# The scenario model's CP932 texts (node information, opening and saving projects).
yumetsu_embed_texts(${target} texts/scenario_texts.txt scenario_texts.h scenario_texts)
# The chart checks', edit history's and chart editing's CP932 texts.
yumetsu_embed_texts(${target} texts/editing_texts.txt editing_texts.h editing_texts)
# The scenario output's CP932 texts (RLD conversion, export, message IDs).
yumetsu_embed_texts(${target} texts/rld_texts.txt rld_texts.h rld_texts)
