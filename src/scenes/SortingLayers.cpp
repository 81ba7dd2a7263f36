/*
 * Adds the layers in list order, which sets their drawing order from back to front.
 */
#include "scenes/SortingLayers.h"

#include <string>

#include "platform/RenderSystem.h"

void AddSortingLayers(engine::RenderSystem& render) {
  for (std::string_view name : {sortinglayer::Background, sortinglayer::Board, sortinglayer::Screw, sortinglayer::UI})
    render.AddSortingLayer(std::string(name));
}
