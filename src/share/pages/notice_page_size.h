#pragma once

#include <QSize>

// The size of the loading and error pages, in pixels: that of the page they usually stand in for.
QSize noticePageSize();
