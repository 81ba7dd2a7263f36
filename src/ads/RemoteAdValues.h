#pragma once
// The remote configuration as the advertising components read it: the hosted-services
// component's values, or their defaults (off, 0) while there is none.

#include "online/HostedServices.h"

template <class T>
T RemoteValue(T HostedServices::*field) {
  const HostedServices* services = HostedServices::Inst();
  return services ? services->*field : T{};
}
