/*
 * Defines CSameNameView without a base; its nested Inner adds no global name.
 */
#pragma once
class CSameNameView {
 public:
  class Inner {};
};
