// The Qt front end's bridge to screen readers (AT-SPI through Qt's accessibility): a QAccessibleInterface
// for each node of the shared accessible tree (AccessibleTree.h), which answers every question. The
// windowed controls (forms, panels, memos, buttons, edit fields) are served over their widgets, which
// keep the keyboard focus and the text; the controls that are painted on their container (labels, image
// views, shapes) are virtual children of its interface, registered with Qt for their ids and placed by
// the layer's bounds through their form's widget.

#include "AccessibleInterfaces.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <unordered_map>

#include "AccessibleTree.h"
#include "Native.h"
#include "frontend/AccessBridge.h"

namespace {

using Relations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;

// What every node's interface knows: its control, until the control is freed.
class Node {
 public:
  // Enters the node in Nodes() under its control, whether Qt's factory or AccessibleOf makes it,
  // so that Forget can find it.
  explicit Node(TControl& control);
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  TControl* Control() const { return control_; }
  // Called by Forget when the control is freed. A node over a widget lives on until Qt frees it,
  // and the tree's methods answer with nothing once Control() is null.
  void Gone() { control_ = nullptr; }

 private:
  TControl* control_;
};

// Every node's interface by its control; never freed, so that interfaces that Qt frees at the end find it.
std::unordered_map<const TControl*, Node*>& Nodes() {
  static auto* nodes = new std::unordered_map<const TControl*, Node*>;
  return *nodes;
}

Node::Node(TControl& control) : control_(&control) { Nodes()[&control] = this; }

Node::~Node() {
  if (control_ == nullptr) return;
  // The entry may belong to a newer node of the same control, which replaced this one in the map;
  // erasing it would leave that node unknown to Forget.
  if (const auto found = Nodes().find(control_); found != Nodes().end() && found->second == this)
    Nodes().erase(found);
}

TControl* ControlOfFace(const QAccessibleInterface* face) {
  // A cast across the two bases: an interface that Qt made for something else is no Node and gives
  // null, as does a null face.
  const auto* node = dynamic_cast<const Node*>(face);
  return node != nullptr ? node->Control() : nullptr;
}

QAccessible::Role QtRole(a11y::Role role) {
  switch (role) {
    case a11y::Role::kWindow:
      return QAccessible::Window;
    case a11y::Role::kDialog:
      return QAccessible::Dialog;
    case a11y::Role::kGroup:
      return QAccessible::Grouping;
    case a11y::Role::kPushButton:
      return QAccessible::Button;
    case a11y::Role::kStaticText:
      return QAccessible::StaticText;
    case a11y::Role::kEditableText:
      return QAccessible::EditableText;
    case a11y::Role::kGraphic:
      break;
  }
  return QAccessible::Graphic;
}

// The tree's answers through Qt's interface, over a base that is a widget's interface or a virtual one.
template <class Base>
class TreeNode : public Base, public Node {
 public:
  template <class... Arguments>
  explicit TreeNode(TControl& control, Arguments&&... arguments)
      : Base(std::forward<Arguments>(arguments)...), Node(control) {}

  QAccessible::Role role() const override {
    return Control() != nullptr ? QtRole(a11y::RoleOf(*Control())) : QAccessible::NoRole;
  }
  QString text(QAccessible::Text kind) const override {
    if (Control() == nullptr) return {};
    switch (kind) {
      case QAccessible::Name:
        return ToQString(a11y::NameOf(*Control()));
      case QAccessible::Description:
        return ToQString(a11y::DescriptionOf(*Control()));
      case QAccessible::Value:
        return ToQString(a11y::ValueOf(*Control()));
      default:
        return {};
    }
  }
  int childCount() const override {
    // The children are listed anew at each call, so an index holds only until the tree changes.
    return Control() != nullptr ? static_cast<int>(a11y::ChildrenOf(*Control()).size()) : 0;
  }
  QAccessibleInterface* child(int index) const override {
    if (Control() == nullptr || index < 0) return nullptr;
    const std::vector<TControl*> children = a11y::ChildrenOf(*Control());
    return static_cast<std::size_t>(index) < children.size()
               ? AccessibleOf(*children[static_cast<std::size_t>(index)])
               : nullptr;
  }
  // Compares controls, not interfaces, so no interface is made for a child just to find its place.
  // An interface from outside the tree gives -1.
  int indexOfChild(const QAccessibleInterface* face) const override {
    TControl* wanted = ControlOfFace(face);
    if (Control() == nullptr || wanted == nullptr) return -1;
    const std::vector<TControl*> children = a11y::ChildrenOf(*Control());
    for (std::size_t i = 0; i < children.size(); ++i)
      if (children[i] == wanted) return static_cast<int>(i);
    return -1;
  }
  QAccessibleInterface* parent() const override {
    if (Control() == nullptr) return nullptr;
    if (TControl* up = a11y::ParentOf(*Control())) return AccessibleOf(*up);
    return QAccessible::queryAccessibleInterface(qApp);  // a form is a window of the application
  }
  QAccessibleInterface* focusChild() const override {
    TForm* form = Control() != nullptr ? Control()->Form() : nullptr;
    TControl* focused = form != nullptr ? a11y::FocusedIn(*form) : nullptr;
    if (focused == nullptr || focused == Control()) return nullptr;
    // The focused control may lie at any depth below this node. With a button focused in a memo on
    // a panel, a question to the panel walks from the button to the memo to the panel and returns
    // the button; a sibling panel is not met on the way and gives null.
    for (TControl* up = a11y::ParentOf(*focused); up != nullptr; up = a11y::ParentOf(*up))
      if (up == Control()) return AccessibleOf(*focused);
    return nullptr;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (Control() == nullptr) return nullptr;
    // The point is in screen coordinates, as Qt gives it; a hit on the node itself means that no
    // child lies there.
    TControl* found = a11y::NodeAt(*Control(), x, y);
    return found != nullptr && found != Control() ? AccessibleOf(*found) : nullptr;
  }
  Relations relations(QAccessible::Relation match) const override {
    Relations relations;
    if (Control() == nullptr) return relations;
    // The argument is a set of flags, so one question can bring both answers. Label gives the
    // control that labels this one; Labelled gives the control that this one labels.
    if (match & QAccessible::Label)
      if (TControl* label = a11y::LabelledBy(*Control()))
        relations.append({AccessibleOf(*label), QAccessible::Label});
    if (match & QAccessible::Labelled)
      if (TControl* target = a11y::LabelFor(*Control()))
        relations.append({AccessibleOf(*target), QAccessible::Labelled});
    return relations;
  }

  QStringList PressNames() const {
    return Control() != nullptr && a11y::Pressable(*Control())
               ? QStringList{QAccessibleActionInterface::pressAction()}
               : QStringList{};
  }
  QStringList PressKeys(const QString& action) const {
    const QString key = Control() != nullptr ? ToQString(a11y::ShortcutOf(*Control())) : QString();
    return action == QAccessibleActionInterface::pressAction() && !key.isEmpty() ? QStringList{key}
                                                                                 : QStringList{};
  }
  // The click runs once the reader's request has been answered.
  bool DoPress(const QString& action) {
    // False for another action, a freed control or a press that the tree turns down; WidgetNode
    // then hands the action to the widget's own interface.
    return action == QAccessibleActionInterface::pressAction() && Control() != nullptr &&
           a11y::Press(*Control());
  }
  QAccessible::State TreeState(QAccessible::State state) const {
    if (Control() == nullptr) {
      state.invisible = true;
      return state;
    }
    const a11y::States states = a11y::StatesOf(*Control());
    // Either side can make the control invisible or disabled: the state passed in comes from the
    // widget or the form, the other from the tree.
    state.invisible = state.invisible || states.invisible;
    state.disabled = state.disabled || states.unavailable;
    // A form keeps the focusable flag of its widget; for the others the tree's answer replaces it.
    if (dynamic_cast<const TForm*>(Control()) == nullptr) state.focusable = states.focusable;
    state.focused = states.focused;
    return state;
  }
};

// A windowed control, served over its widget.
class WidgetNode : public TreeNode<QAccessibleWidget> {
 public:
  WidgetNode(TControl& control, QWidget* widget) : TreeNode(control, widget) {}

  // Either can end first: Forget clears the control, and Qt's part turns invalid with its widget.
  bool isValid() const override { return Control() != nullptr && QAccessibleWidget::isValid(); }
  QAccessibleInterface* focusChild() const override { return TreeNode::focusChild(); }
  QAccessible::State state() const override { return TreeState(QAccessibleWidget::state()); }
  QStringList actionNames() const override { return PressNames() + QAccessibleWidget::actionNames(); }
  QStringList keyBindingsForAction(const QString& action) const override { return PressKeys(action); }
  void doAction(const QString& action) override {
    if (!DoPress(action)) QAccessibleWidget::doAction(action);
  }
};

// A control painted on its parent: a virtual child of its container without an object of its own,
// placed by the layer's bounds.
class PaintedBase : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Null marks the node as virtual: Forget reads this to tell that it has to delete the node
  // itself.
  QObject* object() const override { return nullptr; }
  void setText(QAccessible::Text, const QString&) override {}
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The result is a void pointer, so the cast to the second base has to be made here; the
    // address of the whole object would be read as the wrong interface.
    return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
};

class PaintedNode : public TreeNode<PaintedBase> {
 public:
  explicit PaintedNode(TControl& control) : TreeNode(control) {}

  bool isValid() const override { return Control() != nullptr; }
  QWindow* window() const override {
    TForm* form = Control() != nullptr ? Control()->Form() : nullptr;
    return form != nullptr ? Widget(*form)->windowHandle() : nullptr;
  }
  QRect rect() const override {
    if (Control() == nullptr) return {};
    const TRect place = a11y::ScreenRect(*Control());
    return {place.Left, place.Top, place.Width, place.Height};
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    TForm* form = Control() != nullptr ? Control()->Form() : nullptr;
    // There is no widget of its own to ask, so the form's visibility is the start, and TreeState
    // can hide the control but not show it again. A control outside a form counts as invisible.
    state.invisible = form == nullptr || !Widget(*form)->isVisible();
    return TreeState(state);
  }
  QStringList actionNames() const override { return PressNames(); }
  QStringList keyBindingsForAction(const QString& action) const override { return PressKeys(action); }
  void doAction(const QString& action) override { DoPress(action); }
};

// An edit field: its text read and written through the line edit.
class EditNode : public WidgetNode, public QAccessibleTextInterface, public QAccessibleEditableTextInterface {
 public:
  EditNode(TControl& control, QLineEdit* edit) : WidgetNode(control, edit), edit_(*edit) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
      return static_cast<QAccessibleEditableTextInterface*>(this);
    return WidgetNode::interface_cast(type);
  }

  // QAccessibleTextInterface
  void selection(int, int* start, int* end) const override {
    *start = edit_.hasSelectedText() ? edit_.selectionStart() : 0;
    *end = edit_.hasSelectedText() ? edit_.selectionEnd() : 0;
  }
  int selectionCount() const override { return edit_.hasSelectedText() ? 1 : 0; }
  // Replaces the selection there is, as a line edit cannot hold a second one.
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int) override { edit_.deselect(); }
  // The caller gives an end offset, the line edit wants a length: from 2 to 5 selects 3
  // characters.
  void setSelection(int, int start, int end) override { edit_.setSelection(start, end - start); }
  int cursorPosition() const override { return edit_.cursorPosition(); }
  void setCursorPosition(int position) override { edit_.setCursorPosition(position); }
  QString text(int start, int end) const override { return edit_.text().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(edit_.text().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint& point) const override {
    // The point comes in screen coordinates; the line edit looks it up in its own.
    return edit_.cursorPositionAt(edit_.mapFromGlobal(point));
  }
  void scrollToSubstring(int, int) override {}
  QString attributes(int offset, int* start, int* end) const override {
    *start = offset;
    *end = offset;
    return {};
  }

  // QAccessibleEditableTextInterface
  void deleteText(int start, int end) override { replaceText(start, end, {}); }
  // An empty range selects nothing and only moves the cursor to the offset, where the text then
  // goes in.
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int start, int end, const QString& text) override {
    // The insertion below replaces what is selected: "x" over 1 to 3 of "abcd" leaves "axd". The
    // selection and cursor that the user had are not kept.
    edit_.setSelection(start, end - start);
    edit_.insert(text);  // as typed: the field's limit holds
  }

  using WidgetNode::text;

 private:
  QLineEdit& edit_;
};

// A memo: its text read through its editor's own interface.
class MemoNode : public WidgetNode, public QAccessibleTextInterface {
 public:
  MemoNode(TMemo& memo, QWidget* view) : WidgetNode(memo, view), memo_(memo) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return WidgetNode::interface_cast(type);
  }

  void selection(int index, int* start, int* end) const override { Text().selection(index, start, end); }
  int selectionCount() const override { return Text().selectionCount(); }
  void addSelection(int start, int end) override { Text().addSelection(start, end); }
  void removeSelection(int index) override { Text().removeSelection(index); }
  void setSelection(int index, int start, int end) override { Text().setSelection(index, start, end); }
  int cursorPosition() const override { return Text().cursorPosition(); }
  void setCursorPosition(int position) override { Text().setCursorPosition(position); }
  QString text(int start, int end) const override { return Text().text(start, end); }
  int characterCount() const override { return Text().characterCount(); }
  QRect characterRect(int offset) const override { return Text().characterRect(offset); }
  int offsetAtPoint(const QPoint& point) const override { return Text().offsetAtPoint(point); }
  void scrollToSubstring(int start, int end) override { Text().scrollToSubstring(start, end); }
  QString attributes(int offset, int* start, int* end) const override {
    return Text().attributes(offset, start, end);
  }

  using WidgetNode::text;

 private:
  QAccessibleTextInterface& Text() const {
    // Asked anew at each call, since Qt owns the interface and frees it with the editor. The
    // editor must answer with a text interface other than this node, or the calls would come back
    // here without end.
    return *QAccessible::queryAccessibleInterface(Editor(memo_))->textInterface();
  }

  TMemo& memo_;
};

QAccessibleInterface* LayerFactory(const QString&, QObject* object) {
  TControl* control = ControlOf(object);
  // Null lets Qt go on to its other factories, so widgets that stand for no control keep their
  // usual interface.
  if (control == nullptr) return nullptr;
  auto* widget = static_cast<QWidget*>(object);
  if (auto* edit = dynamic_cast<TEdit*>(control)) return new EditNode(*edit, Widget(*edit));
  if (auto* memo = dynamic_cast<TMemo*>(control)) return new MemoNode(*memo, widget);
  return new WidgetNode(*control, widget);
}

}  // namespace

QAccessibleInterface* AccessibleOf(TControl& control) {
  // Qt keeps the interface of a widget and calls LayerFactory only when it has none yet.
  if (QWidget* widget = Widget(control)) return QAccessible::queryAccessibleInterface(widget);
  // A painted control keeps its first node, so its id stays the same between questions.
  if (const auto found = Nodes().find(&control); found != Nodes().end())
    return dynamic_cast<QAccessibleInterface*>(found->second);
  auto* node = new PaintedNode(control);
  // Gives the node its id, under which events name it and Forget deletes it, and hands it to Qt's
  // keeping.
  QAccessible::registerAccessibleInterface(node);
  return node;
}

void InstallClickableAccessibility() { QAccessible::installFactory(LayerFactory); }

namespace a11y {

void Raise(TControl& control, Event event) {
  // With no reader listening nothing is sent, and no node is made just for the notice.
  if (!QAccessible::isActive()) return;
  QAccessible::Event change = QAccessible::NameChanged;
  switch (event) {
    case Event::kNameChanged:
      break;
    case Event::kDescriptionChanged:
      change = QAccessible::DescriptionChanged;
      break;
    case Event::kFocus:
      change = QAccessible::Focus;
      break;
    case Event::kShown:
      change = QAccessible::ObjectShow;
      break;
    case Event::kHidden:
      change = QAccessible::ObjectHide;
      break;
  }
  // Built from the interface and not from a QObject, as a painted control has none.
  QAccessibleEvent notice(AccessibleOf(control), change);
  QAccessible::updateAccessibility(&notice);
}

TRect OnScreen(TForm& form, const TRect& area) {
  // Only the corner moves, the size stays: with the form's corner at 100, 50 on the screen, an
  // area at 10, 20 lands at 110, 70.
  const QPoint corner = Widget(form)->mapToGlobal(QPoint(area.Left, area.Top));
  return {corner.x(), corner.y(), area.Width, area.Height};
}

// Asks for the whole window, so it holds whichever control in the form has the focus.
bool HasKeyboard(TForm& form) { return Widget(form)->isActiveWindow(); }

void RunLater(TControl&, std::function<void()> action) {
  // Runs from the event loop after the current call has returned. The receiver is the application,
  // so freeing the control does not cancel the action, which has to cope with that itself.
  QMetaObject::invokeMethod(qApp, std::move(action), Qt::QueuedConnection);
}

void Forget(TControl& control) {
  const auto found = Nodes().find(&control);
  if (found == Nodes().end()) return;
  Node* node = found->second;
  // The entry goes and the control is cleared before the node is deleted, so that the destructor
  // returns early and does not search for a control that is being freed.
  Nodes().erase(found);
  node->Gone();
  // A virtual node goes now; Qt frees one over a widget with the widget.
  auto* face = dynamic_cast<QAccessibleInterface*>(node);
  if (face->object() == nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(face));
}

}  // namespace a11y
