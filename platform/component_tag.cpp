/*
 * Stores integer tags as the dynamic property "Tag" on objects and as user-role data on a tree
 * view's header columns; both reads give 0 when nothing was set, since an invalid QVariant
 * converts to 0.
 */
#include "platform/component_tag.h"

#include <QObject>
#include <QTreeWidget>
#include <QVariant>

namespace platform {

namespace {
constexpr const char* kTagProperty = "Tag";
constexpr int kColumnTagRole = Qt::UserRole;
}  // namespace

int Tag(const QObject& component) { return component.property(kTagProperty).toInt(); }

void SetTag(QObject& component, int tag) { component.setProperty(kTagProperty, tag); }

int ColumnTag(const QTreeWidget& view, int column) {
    return view.headerItem()->data(column, kColumnTagRole).toInt();
}

void SetColumnTag(QTreeWidget& view, int column, int tag) {
    view.headerItem()->setData(column, kColumnTagRole, tag);
}

}  // namespace platform
