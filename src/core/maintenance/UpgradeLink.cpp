#include "core/maintenance/UpgradeLink.h"

namespace maintenance {

UpgradeLink &upgradeLink()
{
    static UpgradeLink link;
    return link;
}

} // namespace maintenance
