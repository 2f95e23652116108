#pragma once
// Tiny charts written as text, for the tests of the checks and editing operations:
//
//   "S=start P=230:1 W=13 Q=231:1 S>P>W>Q"
//
// Words are separated by blanks. NAME=WHAT declares a node: "start" (the chart's start node),
// "scene" (a scene node, on the scene chart), or a command code with its parameters after ":"
// ("\n" and "\f" stand for a line feed and a form feed). Flags follow after "/": link,
// invalid, multi, end (a layout move in the form that needs an end: id bit 2; otherwise its id
// is 0), cap=TEXT (the caption). A word with ">"
// connects its nodes in turn. Texts are UTF-8 here and CP932 in the nodes.
//
// A command chart is built in the scene "場面" under the root; a scene chart is the root's own
// (its start scene is "start").

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <string_view>

#include "core/encoding.h"
#include "scenario/command_record.h"
#include "scenario/ux_chart_node.h"
#include "scenario/ux_node_manager.h"

namespace yumetsu {

inline std::string toCp932(std::string_view utf8) { return utf8ToCp932(utf8).text; }

class TinyChart {
public:
  enum class Kind { Commands, Scenes };

  TinyChart(UxNodeManager& manager, std::string_view text, Kind kind = Kind::Commands)
      : manager_(manager) {
    root_ = manager.root() != nullptr ? manager.root() : manager.createRootChart();
    if (kind == Kind::Scenes) {
      chart_ = root_;
    } else {
      chart_ = root_->createChild(200, 16, NODE_SCENE);
      chart_->caption = FCString(toCp932("場面"));
      root_->subList.first()->connect(chart_);
    }
    std::istringstream words{std::string(text)};
    std::string word;
    int index = 0;
    while (words >> word) {
      if (word.find('>') != std::string::npos)
        chain(word);
      else
        declare(word, index++);
    }
  }

  UxChartNode& chart() const { return *chart_; }
  UxChartNode& root() const { return *root_; }
  UxChartNode& operator[](const std::string& name) const {
    auto it = nodes_.find(name);
    if (it == nodes_.end()) throw std::invalid_argument("no node " + name);
    return *it->second;
  }
  // The name of node, or "-" for null and "?" for a node not declared.
  std::string nameOf(const UxChartNode* node) const {
    if (node == nullptr) return "-";
    for (const auto& [name, known] : nodes_)
      if (known == node) return name;
    return "?";
  }

private:
  static std::string unescape(std::string_view text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'f')) {
        out += text[++i] == 'n' ? '\n' : '\f';
      } else {
        out += text[i];
      }
    }
    return toCp932(out);
  }

  void declare(const std::string& word, int index) {
    const size_t equals = word.find('=');
    if (equals == std::string::npos) throw std::invalid_argument("bad word " + word);
    const std::string name = word.substr(0, equals);
    std::string rest = word.substr(equals + 1);
    std::string flags;
    if (const size_t slash = rest.find('/'); slash != std::string::npos) {
      flags = rest.substr(slash);
      rest = rest.substr(0, slash);
    }
    const int32_t x = 16 + 160 * index, y = 100;
    UxChartNode* node = nullptr;
    if (rest == "start") {
      node = chart_ == root_ ? root_->subList.first() : chart_->createStartChild();
    } else if (rest == "scene") {
      node = chart_->createChild(x, y, NODE_SCENE);
      node->caption = FCString(name);
    } else {
      const size_t colon = rest.find(':');
      const int32_t code = std::stoi(rest.substr(0, colon));
      const std::string params = colon == std::string::npos ? "" : unescape(rest.substr(colon + 1));
      node = chart_->createCommandChild(x, y, code, FCString(params));
      // A layout move's id holds its form bits: the plain form unless "/end" says otherwise.
      if (node != nullptr && code == 226) node->command->id = 0;
    }
    if (node == nullptr) throw std::invalid_argument("cannot make " + word);
    std::istringstream flagWords(flags);
    std::string flag;
    while (std::getline(flagWords, flag, '/')) {
      if (flag.empty()) continue;
      if (flag == "link")
        node->kind |= kNodeLink;
      else if (flag == "invalid")
        node->kind |= kNodeInvalid;
      else if (flag == "multi")
        node->kind |= kNodeMultiLink;
      else if (flag == "end")
        node->command->id = 2;
      else if (flag.rfind("cap=", 0) == 0)
        node->caption = FCString(unescape(flag.substr(4)));
      else
        throw std::invalid_argument("bad flag " + flag);
    }
    nodes_[name] = node;
  }

  void chain(const std::string& word) {
    std::istringstream names(word);
    std::string name;
    UxChartNode* previous = nullptr;
    while (std::getline(names, name, '>')) {
      UxChartNode* node = &(*this)[name];
      if (previous != nullptr) previous->connect(node);
      previous = node;
    }
  }

  UxNodeManager& manager_;
  UxChartNode* root_ = nullptr;
  UxChartNode* chart_ = nullptr;
  std::map<std::string, UxChartNode*> nodes_;
};

}  // namespace yumetsu
