#pragma once
// A list of equally sized pictures addressed by index, as a tree control
// shows them beside its items. Pictures are named as the tool bars name
// theirs: an embedded XPM file of the program ("name.xpm") or an icon of the
// desktop's theme. A picture may carry a second one drawn over it (an
// overlay, such as a mark for items whose results are present).
#include <memory>
#include <string>

class QIcon;

class CImageList {
 public:
  CImageList();
  ~CImageList();
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // Starts an empty list of pictures cx by cy pixels.
  bool Create(int cx, int cy);
  // Adds a picture (with an overlay drawn over it when one is named) and
  // answers its index. A picture that cannot be found adds an empty image,
  // so that the numbering of the ones after it holds.
  int Add(const std::string& picture, const std::string& overlay = {});
  int GetImageCount() const;
  int GetImageWidth() const;
  int GetImageHeight() const;
  // The picture of an index; null outside the list or for an empty image.
  const QIcon* GetIcon(int index) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> m_pImpl;
};

// A picture by name: an embedded XPM file of the program first, then the
// desktop's icon theme (the freedesktop theme installed with the project
// outside a desktop session). An empty icon when neither has it.
QIcon TvxFindPicture(const std::string& name);
