#pragma once
// Operations that need a project call requireProject first: without one the user may create
// it at once through the short creation dialog.

#include <functional>

namespace yumetsu {

class ProjectSession;
class Prompter;

// True when a project is open. Otherwise asks
// "プロジェクトが必要な操作が要求されましたが、…新規に作成を 行いますか？"; on yes runs createOnce
// (the short creation dialog, once) and is true when a project exists afterwards.
bool requireProject(const ProjectSession& session, Prompter& prompter,
                    const std::function<void()>& createOnce);

}  // namespace yumetsu
