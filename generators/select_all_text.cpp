#include "generators/select_all_text.h"

using namespace platform;

void SelectAllText(ComponentRef box)
{
    auto lastLine = exui_quzongxingshu_EditboxEx(box);
    exui_zhixuanzhongxinxi_EditboxEx(box, 0, exui_quxingwenbenjieshuweizhi_EditboxEx(box, lastLine) + 1);
}
