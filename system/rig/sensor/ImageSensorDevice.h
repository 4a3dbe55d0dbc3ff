// The camera rig's image sensor as a device of the emulated system: it
// registers under its locator and answers the colour detection table
// calls (host/Device.h), installing a table's channels in its own table.
#ifndef VEDROLUX_RIG_SENSOR_IMAGESENSORDEVICE_H
#define VEDROLUX_RIG_SENSOR_IMAGESENSORDEVICE_H

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "host/Device.h"
#include "platform/RCRegion.h"
#include "rig/sensor/ColorTable.h"

namespace rig::sensor {

class ImageSensorDevice : public host::Device {
  public:
    void Attach(host::System& system) override;
    void Detach(host::System& system) override;
    OStatus Open(const std::string& locator, PrimitiveId* id) override;
    void Asked(const host::PlatformCall& call) override;
    OStatus Answer(host::PlatformCall* call) override;

    // The table installed in the sensor (empty until the first successful
    // OPENR::SetCdtVectorData that names the sensor).
    ColorTable& Table() { return table_; }
    const ColorTable& Table() const { return table_; }
    // Copies of the record's 1344 bytes: as the last OPENR::NewCdtVectorData
    // wrote it, and as it stood when OPENR::SetCdtVectorData was last called
    // (also when that call was made to fail). Empty until such a call.
    const std::vector<uint8_t>& RecordAfterNew() const { return afterNew_; }
    const std::vector<uint8_t>& RecordAtSet() const { return atSet_; }
    // Forgets the copies and empties the table; the table regions made stay
    // what they are.
    void Forget();

  private:
    OStatus NewTable(SharedRegionId* region, CdtVectorData** data);
    OStatus SetTable(SharedRegionId region);
    OStatus DeleteTable(SharedRegionId region);
    RCRegion* Table(SharedRegionId region) const;

    ColorTable table_;
    std::vector<uint8_t> afterNew_;
    std::vector<uint8_t> atSet_;
    // The record the Set call in hand was asked with.
    std::vector<uint8_t> record_;
    // Regions made by New and not yet deleted.
    std::set<SharedRegionId> tables_;
};

}  // namespace rig::sensor

#endif
