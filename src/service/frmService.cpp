/*
 * Builds the service main window: a tab strip, a one-column tree below it and a button frame on
 * the right. Choosing a tab clears the tree and rebuilds it under one fresh root node, from either
 * the model's user keys or its environment entries shown as name=value. "Status" hands the window
 * to the model's State report, and "Expand" opens every node. All placements are given in twips
 * and converted by the shared helpers; on resize the button frame stays at the right edge and the
 * tree and tabs take the width that is left.
 */
#include "service/frmService.h"

#include "service/Service.h"
#include "service/ServiceForms.h"

#include <QPushButton>
#include <algorithm>
#include <QTabBar>
#include <QTreeWidget>

namespace service {

namespace {

constexpr int MinimumWidth = 9045;
constexpr int MinimumHeight = 5250;
constexpr int FrameWidth = 1815;
constexpr int TreeLeft = 240;
constexpr int TreeTop = 720;
// Item data role on each user node that holds its user key; environment nodes carry only their
// text.
constexpr int KeyRole = Qt::UserRole;

}  // namespace

frmService::frmService(Service& service, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_service(service)
{
    setObjectName(QStringLiteral("frmService"));
    setWindowTitle(QStringLiteral("TLX5 - VidozezOvurazi"));
    setMinimumSize(SizeTwips(MinimumWidth, MinimumHeight));
    resize(SizeTwips(MinimumWidth, MinimumHeight));

    m_tabMode = new QTabBar(this);
    m_tabMode->setObjectName(QStringLiteral("tabMode"));
    m_tabMode->setGeometry(RectTwips(240, 240, 6615, 855));
    // Made after the tab strip, the tree lies over its lower part: only the tabs show.
    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setGeometry(RectTwips(TreeLeft, TreeTop, 6615, 4335));
    m_buttons = new QWidget(this);
    m_buttons->setObjectName(QStringLiteral("fraButtons"));
    m_buttons->setGeometry(RectTwips(6840, 0, FrameWidth, 5055));
    m_done = CommandButton(m_buttons, "btnDone", QStringLiteral("Beenden"), 240, 240);
    m_state = CommandButton(m_buttons, "btnState", QStringLiteral("Status"), 240, 720);
    m_expand = CommandButton(m_buttons, "btnExpand", QStringLiteral("Expand"), 240, 1200);

    // Each button is wired once here, and "Status" passes this window as the parent of the report.
    connect(m_done, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_state, &QPushButton::clicked, this, [this] { m_service.State(this); });
    connect(m_expand, &QPushButton::clicked, this, &frmService::NodesExpandAll);

    // The tabs are added before currentChanged is connected, so adding the first tab does not
    // trigger a rebuild. setCurrentIndex(0) emits nothing when index 0 is already current, so the
    // explicit call is what fills the tree the first time.
    TreeInit();
    TabsInit();
    connect(m_tabMode, &QTabBar::currentChanged, this, &frmService::tabMode_Click);
    m_tabMode->setCurrentIndex(0);
    tabMode_Click(0);
}

void frmService::TreeInit()
{
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIndentation(TwipsX(100));
    m_tree->setRootIsDecorated(true);
    m_tree->setAllColumnsShowFocus(true);
    m_tree->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void frmService::TabsInit()
{
    // Any existing tabs are removed first, so a repeated call leaves exactly the two tabs.
    while (m_tabMode->count() > 0)
        m_tabMode->removeTab(0);
    m_tabMode->addTab(QStringLiteral("Benutzer"));
    m_tabMode->addTab(QStringLiteral("Umgebung"));
}

void frmService::tabMode_Click(int index)
{
    // clear() deletes every item, the old root included, so m_root must be recreated before either
    // list is added.
    m_tree->clear();
    m_root = new QTreeWidgetItem(m_tree, QStringList {QStringLiteral("Tarvelo Suite 5")});
    // Index 0 shows users; any other index shows the environment.
    if (index == 0)
        UsersShow();
    else
        EnvironmentShow();
    m_root->setExpanded(true);
    m_tree->setFocus();
}

void frmService::UsersShow()
{
    for (const QString& user : m_service.Users.Keys()) {
        auto* node = new QTreeWidgetItem(m_root, QStringList {user});
        node->setData(0, KeyRole, user);
    }
}

void frmService::EnvironmentShow()
{
    for (const QString& name : m_service.Environment.Keys())
        new QTreeWidgetItem(m_root, QStringList {name + QStringLiteral("=") + m_service.Environment.Item(name)});
}

void frmService::NodesExpandAll()
{
    m_tree->expandAll();
    // After expanding, the root row is selected and scrolled into view, so the view starts at the
    // top.
    if (QTreeWidgetItem* first = m_tree->topLevelItem(0)) {
        m_tree->setCurrentItem(first);
        m_tree->scrollToItem(first);
    }
}

void frmService::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The frame keeps its twips width at the right edge. The tree gets the width left of the
    // frame, minus its left margin, and the height below its top, minus a 720-twip bottom margin;
    // std::max keeps both values non-negative.
    const int frameLeft = width() - TwipsX(FrameWidth);
    m_buttons->move(frameLeft, m_buttons->y());
    const int treeWidth = std::max(0, frameLeft - TwipsX(TreeLeft));
    const int treeHeight = std::max(0, height() - TwipsY(TreeTop) - TwipsY(720));
    m_tree->resize(treeWidth, treeHeight);
    m_tabMode->resize(treeWidth, m_tabMode->height());
}

}  // namespace service
