#pragma once
// A dynamic array as the program's records hold them: it may never have been
// dimensioned (which a file keeps apart from an array of one element), it has
// a lower bound per dimension and one or two dimensions, the first index
// varying fastest in storage.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

class IndexError : public std::out_of_range {
public:
    explicit IndexError(const std::string& what) : std::out_of_range(what) {}
};

template <class T>
class DynArray {
public:
    DynArray() = default;

    bool IsDimensioned() const { return dims_ > 0; }
    int Dims() const { return dims_; }
    // dim is 1 or 2, as in the program's records.
    int32_t LBound(int dim = 1) const { checkDim(dim); return lb_[dim - 1]; }
    int32_t UBound(int dim = 1) const
    {
        checkDim(dim);
        return static_cast<int32_t>(static_cast<int64_t>(lb_[dim - 1]) + count_[dim - 1] - 1);
    }
    int32_t Count(int dim = 1) const { checkDim(dim); return count_[dim - 1]; }
    // Number of elements in all dimensions.
    size_t Size() const { return data_.size(); }

    // Dimension anew (one index, lo..hi); every element is reset.
    void ReDim(int32_t lo, int32_t hi)
    {
        const int64_t n = static_cast<int64_t>(hi) - lo + 1;
        if (n < 0)
            throw IndexError("negative array size");
        data_.assign(static_cast<size_t>(n), T{});
        dims_ = 1;
        lb_[0] = lo;
        count_[0] = static_cast<int32_t>(n);
        lb_[1] = 0;
        count_[1] = 0;
    }
    // Dimension anew with two indices (lo1..hi1, lo2..hi2).
    void ReDim(int32_t lo1, int32_t hi1, int32_t lo2, int32_t hi2)
    {
        const int64_t n1 = static_cast<int64_t>(hi1) - lo1 + 1;
        const int64_t n2 = static_cast<int64_t>(hi2) - lo2 + 1;
        if (n1 < 0 || n2 < 0)
            throw IndexError("negative array size");
        data_.assign(static_cast<size_t>(n1 * n2), T{});
        dims_ = 2;
        lb_[0] = lo1;
        count_[0] = static_cast<int32_t>(n1);
        lb_[1] = lo2;
        count_[1] = static_cast<int32_t>(n2);
    }
    // Dimension from the counts and lower bounds of a descriptor. Works from
    // the counts themselves: an empty dimension at the lowest bound has no
    // upper bound that 32 bits can hold.
    void ReDimCounts(int dims, const int32_t* counts, const int32_t* lbounds)
    {
        if (dims == 0) {
            Erase();
            return;
        }
        if (dims > 2)
            throw IndexError("too many dimensions");
        int64_t n = 1;
        for (int d = 0; d < dims; ++d) {
            if (counts[d] < 0)
                throw IndexError("negative array size");
            n *= counts[d];
        }
        data_.assign(static_cast<size_t>(n), T{});
        dims_ = dims;
        for (int d = 0; d < 2; ++d) {
            lb_[d] = d < dims ? lbounds[d] : 0;
            count_[d] = d < dims ? counts[d] : 0;
        }
    }
    // Re-dimension one index to lo..hi keeping the elements whose index
    // survives (an undimensioned array simply becomes lo..hi).
    void ReDimPreserve(int32_t lo, int32_t hi)
    {
        if (dims_ == 2)
            throw IndexError("preserve of a two-index array");
        if (dims_ == 0) {
            ReDim(lo, hi);
            return;
        }
        const int64_t n = static_cast<int64_t>(hi) - lo + 1;
        if (n < 0)
            throw IndexError("negative array size");
        if (lo == lb_[0]) {
            // Same lower bound: the elements stay where they are, and the
            // storage grows geometrically, so growing one element at a time
            // is not quadratic.
            data_.resize(static_cast<size_t>(n));
            count_[0] = static_cast<int32_t>(n);
            return;
        }
        std::vector<T> next(static_cast<size_t>(n));
        const int64_t from = std::max<int64_t>(lo, lb_[0]);
        const int64_t to = std::min<int64_t>(hi, UBound());
        for (int64_t i = from; i <= to; ++i)
            next[static_cast<size_t>(i - lo)] = std::move(data_[static_cast<size_t>(i - lb_[0])]);
        data_ = std::move(next);
        lb_[0] = lo;
        count_[0] = static_cast<int32_t>(n);
    }
    // Re-dimension the last index of a two-index array to lo..hi keeping the
    // first index and every element whose indices survive; new elements are
    // reset.
    void ReDimPreserveLast(int32_t lo, int32_t hi)
    {
        if (dims_ != 2)
            throw IndexError("preserve of the last index of a one-index array");
        const int64_t n = static_cast<int64_t>(hi) - lo + 1;
        if (n < 0)
            throw IndexError("negative array size");
        const size_t rowSize = static_cast<size_t>(count_[0]);
        if (lo == lb_[1]) {
            data_.resize(rowSize * static_cast<size_t>(n));
        } else {
            std::vector<T> next(rowSize * static_cast<size_t>(n));
            const int64_t from = std::max<int64_t>(lo, lb_[1]);
            const int64_t to = std::min<int64_t>(hi, UBound(2));
            for (int64_t j = from; j <= to; ++j)
                std::move(data_.begin() + static_cast<ptrdiff_t>((j - lb_[1]) * rowSize),
                          data_.begin() + static_cast<ptrdiff_t>((j - lb_[1] + 1) * rowSize),
                          next.begin() + static_cast<ptrdiff_t>((j - lo) * rowSize));
            data_ = std::move(next);
        }
        lb_[1] = lo;
        count_[1] = static_cast<int32_t>(n);
    }
    // Back to "never dimensioned".
    void Erase()
    {
        data_.clear();
        dims_ = 0;
        lb_[0] = lb_[1] = 0;
        count_[0] = count_[1] = 0;
    }

    bool InRange(int64_t i) const
    {
        return dims_ == 1 && i >= lb_[0] && i < static_cast<int64_t>(lb_[0]) + count_[0];
    }
    bool InRange(int64_t i, int64_t j) const
    {
        return dims_ == 2 && i >= lb_[0] && i < static_cast<int64_t>(lb_[0]) + count_[0]
            && j >= lb_[1] && j < static_cast<int64_t>(lb_[1]) + count_[1];
    }

    T& operator()(int64_t i) { return data_[offset(i)]; }
    const T& operator()(int64_t i) const { return data_[offset(i)]; }
    T& operator()(int64_t i, int64_t j) { return data_[offset(i, j)]; }
    const T& operator()(int64_t i, int64_t j) const { return data_[offset(i, j)]; }

    // Storage in order, first index fastest.
    T* Data() { return data_.data(); }
    const T* Data() const { return data_.data(); }
    std::vector<T>& Storage() { return data_; }
    const std::vector<T>& Storage() const { return data_; }

    bool operator==(const DynArray& o) const
    {
        return dims_ == o.dims_ && lb_[0] == o.lb_[0] && lb_[1] == o.lb_[1]
            && count_[0] == o.count_[0] && count_[1] == o.count_[1] && data_ == o.data_;
    }

private:
    void checkDim(int dim) const
    {
        if (dim < 1 || dim > dims_)
            throw IndexError("dimension out of range");
    }
    size_t offset(int64_t i) const
    {
        if (!InRange(i))
            throw IndexError("subscript out of range");
        return static_cast<size_t>(i - lb_[0]);
    }
    size_t offset(int64_t i, int64_t j) const
    {
        if (!InRange(i, j))
            throw IndexError("subscript out of range");
        return static_cast<size_t>((i - lb_[0]) + (j - lb_[1]) * static_cast<int64_t>(count_[0]));
    }

    std::vector<T> data_;
    int dims_ = 0;
    int32_t lb_[2] = {0, 0};
    int32_t count_[2] = {0, 0};
};
