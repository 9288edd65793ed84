#pragma once

class QObject;
class QTreeWidget;

namespace platform {

// A component's Tag: a number kept on the object (dynamic property "Tag"), 0 when unset.
// Captions are looked up in the catalogue by it.
int Tag(const QObject& component);
void SetTag(QObject& component, int tag);

// The Tag of a list view's column, kept on its header item; 0 when unset.
int ColumnTag(const QTreeWidget& view, int column);
void SetColumnTag(QTreeWidget& view, int column, int tag);

}  // namespace platform
