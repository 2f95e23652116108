#pragma once
// The standard labels of undo snapshots (what each snapshot was taken for).

#include "core/fc_string.h"

namespace yumetsu {

class UxChartNode;

// Where a message-id numbering applies.
enum class NumberingScope { Whole, Message, Group };

// Deleting: node's caption + "削除前", or without a node count + "ノード削除前".
FCString deleteLabel(const UxChartNode* node, int count);
// Unlinking: "リンク解除前".
FCString unlinkLabel();
// Message-id numbering: "追加ナンバリング前" (adding numbers) or "ナンバリングを新規にやり直す前"
// (renumbering from scratch), followed by "（全体）", "（メッセージ）" or "（メッセージグループ）".
FCString numberingLabel(bool fromScratch, NumberingScope scope);

}  // namespace yumetsu
