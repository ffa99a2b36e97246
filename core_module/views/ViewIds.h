#pragma once

#include "common/ControlId.h"

namespace core {

// Templates and controls of the module's views. Each control carries its id's name as its
// objectName, so that tests find it.
constexpr int IDD_LEFTVIEW = 1001;
constexpr int IDC_SCALE_TREE = 4001;

constexpr int IDD_MAINVIEW = 101;

constexpr int IDD_TOPIC = 4004;
constexpr int IDC_TOPIC_TEXT = 4002;
// The option buttons of a topic: 1000 + the option's position; clicks are taken up to 1100.
constexpr int kFirstOptionId = 1000;
constexpr int kLastOptionId = 1100;

constexpr int IDD_TOPIC_INDEX = 4003;
constexpr int IDC_PREV_PAGE = 4024;
constexpr int IDC_NEXT_PAGE = 4025;
constexpr int IDC_PAGE_TEXT = 4026;
// The topic links: 1000 + the topic's position among all nodes of the scale.
constexpr int kFirstLinkId = 1000;

} // namespace core
