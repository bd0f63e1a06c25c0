#include "screens/framework/NewsPaperNew.h"

#include <iostream>

void NewsPaperNew::doNewPaperNewActionWithType(int type)
{
    std::clog << "[NewsPaperNew] doNewPaperNewActionWithType: deep-link action " << type << " is not built yet\n";
}
